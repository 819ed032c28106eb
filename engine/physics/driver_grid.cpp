#include "engine/physics/driver_grid.h"

#include <algorithm>

namespace kiosa {
namespace {

constexpr size_t kFewestEntries = 64;  // smaller scenes are swept whole
constexpr size_t kDriverShare = 4;     // drivers make at most a quarter of the entries
constexpr size_t kMostKinds = 24;      // more kinds at once are not worth covering
constexpr int kMaxCellsPerAxis = 3;    // an entry covering more is tested directly
constexpr float kLargestCell = 1e9f;   // cell numbers beyond count as too wide
constexpr int kRefusalsBetweenTries = 15;  // calls refused unseen after a refusal

int kindOf(const BroadPhaseEntry& e) { return 4 * e.layer + (e.reacts ? 2 : 0) + (e.body >= 0 ? 1 : 0); }

/// Whether entries of the two kinds could make a pair.
bool kindsMeet(int k, int j, const uint32_t* ignoredLayers) {
  const bool reacts = ((k | j) & 2) != 0, onBody = ((k | j) & 1) != 0;
  return reacts && onBody && !((ignoredLayers[k >> 2] >> (j >> 2)) & 1u);
}

/// A pair of `p` and `q`, when they could interact and overlap.
void testPair(std::span<const BroadPhaseEntry> entries, int p, int q, const uint32_t* ignoredLayers,
              std::vector<std::pair<int, int>>& out) {
  const BroadPhaseEntry &a = entries[size_t(p)], &b = entries[size_t(q)];
  if (broad::mayInteract(a, b, ignoredLayers) && a.bounds.overlaps(b.bounds)) broad::emit(p, q, out);
}

}  // namespace

bool DriverGrid::chooseDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers) {
  const size_t n = entries.size();
  if (n < kFewestEntries) return false;
  // Counted and listed by the last choice in one pass, listed again when the choice changes.
  counts_.fill(0);
  kinds_.resize(n);
  drivers_.clear();
  for (size_t i = 0; i < n; ++i) {
    const int kind = kindOf(entries[i]);
    kinds_[i] = uint8_t(kind);
    ++counts_[size_t(kind)];
    if (drives_[size_t(kind)]) drivers_.push_back(int(i));
  }
  if (!choiceHolds(n, ignoredLayers)) {
    std::copy_n(ignoredLayers, kLayerCount, chosenIgnoring_.begin());
    kindsChosen_ = chooseDrivingKinds(ignoredLayers);
    drivers_.clear();
    for (size_t i = 0; i < n; ++i)
      if (drives_[kinds_[i]]) drivers_.push_back(int(i));
  }
  return kindsChosen_ && drivers_.size() * kDriverShare <= n;
}

bool DriverGrid::choiceHolds(size_t entryCount, const uint32_t* ignoredLayers) const {
  // The choice depends only on the layers, the kinds present and their order by count.
  if (!std::equal(chosenIgnoring_.begin(), chosenIgnoring_.end(), ignoredLayers)) return false;
  size_t total = 0;
  for (size_t k = 0; k < present_.size(); ++k) {
    const int kind = present_[k], count = counts_[size_t(kind)];
    if (count == 0) return false;
    if (k > 0) {
      const int previous = present_[k - 1], before = counts_[size_t(previous)];
      if (before > count || (before == count && previous > kind)) return false;
    }
    total += size_t(count);
  }
  return total == entryCount;  // no other kind has entries
}

bool DriverGrid::chooseDrivingKinds(const uint32_t* ignoredLayers) {
  present_.clear();
  drives_.fill(false);
  for (int kind = 0; kind < kKinds; ++kind)
    if (counts_[size_t(kind)] > 0) present_.push_back(kind);
  // A kind drives when it meets a kind that does not drive (or itself), the kinds taken from the
  // fewest entries up: each pair of kinds that meet then has a driving side, mostly the smaller.
  std::stable_sort(present_.begin(), present_.end(),
                   [this](int x, int y) { return counts_[size_t(x)] < counts_[size_t(y)]; });
  if (present_.size() > kMostKinds) return false;
  for (const int kind : present_) {
    for (const int other : present_)
      if (!drives_[size_t(other)] && kindsMeet(kind, other, ignoredLayers)) {
        drives_[size_t(kind)] = true;
        break;
      }
  }
  return true;
}

void DriverGrid::chooseCells(std::span<const BroadPhaseEntry> entries) {
  if (!measures_.due(entries.size())) return;
  const auto [axisA, axisB] = broad::axesBySpread(entries);
  layout_.alongA = broad::member(axisA);
  layout_.alongB = broad::member(axisB);
  layout_.inverseA = 1 / std::max(2 * broad::medianSize(entries, axisA, sizes_, 0.5f), 1e-4f);
  layout_.inverseB = 1 / std::max(2 * broad::medianSize(entries, axisB, sizes_, 0.5f), 1e-4f);
}

inline bool DriverGrid::Layout::cellsOf(const Bounds& b, Cells& cells) const {
  const float fromA = b.min.*alongA * inverseA, toA = b.max.*alongA * inverseA;
  const float fromB = b.min.*alongB * inverseB, toB = b.max.*alongB * inverseB;
  // Also false for endless and not-a-number bounds.
  if (!(fromA > -kLargestCell && toA < kLargestCell && fromB > -kLargestCell && toB < kLargestCell)) return false;
  if (!(toA - fromA < kMaxCellsPerAxis - 1 && toB - fromB < kMaxCellsPerAxis - 1)) return false;
  cells = {int(broad::floorOf(fromA)), int(broad::floorOf(toA)), int(broad::floorOf(fromB)), int(broad::floorOf(toB))};
  return true;
}

template <class Use>
void DriverGrid::withBuckets(Use&& use) const {
  if (direct_) {
    const int firstA = range_.firstA, firstB = range_.firstB;
    const uint32_t width = uint32_t(range_.lastB - range_.firstB + 1);
    use([=](int a, int b) { return uint32_t(a - firstA) * width + uint32_t(b - firstB); });
  } else {
    const int bits = bits_;
    use([bits](int a, int b) {
      const uint64_t key = (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
      return uint32_t(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    });
  }
}

void DriverGrid::fillGrid(std::span<const BroadPhaseEntry> entries) {
  wideDrivers_.clear();
  gridDrivers_.clear();
  driverCells_.clear();
  size_t count = 0;
  range_ = {0, -1, 0, -1};
  for (const int d : drivers_) {
    const Bounds& b = entries[size_t(d)].bounds;
    Cells c;
    if (!layout_.cellsOf(b, c)) {
      wideDrivers_.push_back(d);
      continue;
    }
    if (gridDrivers_.empty()) range_ = c, reach_ = b;
    range_ = {std::min(range_.firstA, c.firstA), std::max(range_.lastA, c.lastA), std::min(range_.firstB, c.firstB),
              std::max(range_.lastB, c.lastB)};
    reach_ = reach_.merged(b);
    gridDrivers_.push_back(d);
    driverCells_.push_back(c);
    count += size_t(c.lastA - c.firstA + 1) * size_t(c.lastB - c.firstB + 1);
  }
  // The cells the drivers cover: a table of them when they are few, else buckets by hash.
  const uint64_t area = uint64_t(int64_t(range_.lastA) - range_.firstA + 1) * uint64_t(int64_t(range_.lastB) - range_.firstB + 1);
  direct_ = count > 0 && area <= 4 * uint64_t(count + entries.size());
  bits_ = 4;
  while ((size_t(1) << bits_) < 2 * count) ++bits_;
  const size_t buckets = direct_ ? size_t(area) : size_t(1) << bits_;
  bucketStart_.assign(buckets + 1, 0);
  auto eachCell = [this](auto&& visit) {
    for (size_t k = 0; k < gridDrivers_.size(); ++k) {
      const Cells& c = driverCells_[k];
      for (int a = c.firstA; a <= c.lastA; ++a)
        for (int b = c.firstB; b <= c.lastB; ++b) visit(a, b, c, gridDrivers_[k]);
    }
  };
  records_.resize(count);
  withBuckets([&](auto bucketOf) {
    eachCell([&](int a, int b, const Cells&, int) { ++bucketStart_[bucketOf(a, b) + 1]; });
    for (size_t k = 1; k <= buckets; ++k) bucketStart_[k] += bucketStart_[k - 1];
    eachCell([&](int a, int b, const Cells& c, int d) {
      records_[bucketStart_[bucketOf(a, b)]++] = {a, b, c.firstA, c.firstB, d};
    });
  });
  for (size_t k = buckets; k > 0; --k) bucketStart_[k] = bucketStart_[k - 1];
  bucketStart_[0] = 0;
}

void DriverGrid::pairWideDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                                 std::vector<std::pair<int, int>>& out) const {
  // Every entry of a kind it meets; two wide drivers pair from the later of them.
  std::array<bool, kKinds> meets{};
  for (const int w : wideDrivers_) {
    for (const int kind : present_) meets[size_t(kind)] = kindsMeet(kinds_[size_t(w)], kind, ignoredLayers);
    for (size_t m = 0; m < entries.size(); ++m) {
      if (!meets[kinds_[m]] || int(m) == w) continue;
      if (int(m) > w && std::binary_search(wideDrivers_.begin(), wideDrivers_.end(), int(m))) continue;
      testPair(entries, w, int(m), ignoredLayers, out);
    }
  }
}

template <class BucketOf>
void DriverGrid::lookUpCells(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                             BucketOf bucketOf, std::vector<std::pair<int, int>>& out) const {
  // Every entry but the wide drivers looks up its cells within the grid drivers' ones; two
  // drivers pair from the later of them. A wide entry that does not drive meets each grid driver.
  // What the loop reads is copied out first: the pairs it appends could alias the members.
  const Layout layout = layout_;
  const Cells range = range_;
  const Bounds reach = reach_;
  const uint32_t* starts = bucketStart_.data();
  const Record* records = records_.data();
  const uint8_t* kinds = kinds_.data();
  const int n = int(entries.size());
  for (int i = 0; i < n; ++i) {
    const BroadPhaseEntry& p = entries[size_t(i)];
    if (!p.bounds.overlaps(reach)) continue;
    const bool drives = drives_[kinds[i]];
    Cells c;
    if (!layout.cellsOf(p.bounds, c)) {
      if (!drives)
        for (const int d : gridDrivers_) testPair(entries, i, d, ignoredLayers, out);
      continue;
    }
    const int before = drives ? i : n;
    const int lastA = std::min(c.lastA, range.lastA), lastB = std::min(c.lastB, range.lastB);
    for (int a = std::max(c.firstA, range.firstA); a <= lastA; ++a)
      for (int b = std::max(c.firstB, range.firstB); b <= lastB; ++b) {
        const uint32_t h = bucketOf(a, b), end = starts[h + 1];
        for (uint32_t k = starts[h]; k < end; ++k) {
          const Record& r = records[k];
          if (r.a != a || r.b != b || r.entry >= before) continue;
          if (std::max(r.firstA, c.firstA) != a || std::max(r.firstB, c.firstB) != b) continue;
          testPair(entries, i, r.entry, ignoredLayers, out);
        }
      }
  }
}

void DriverGrid::pairThroughGrid(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                                 std::vector<std::pair<int, int>>& out) const {
  if (gridDrivers_.empty()) return;
  withBuckets([&](auto bucketOf) { lookUpCells(entries, ignoredLayers, bucketOf, out); });
}

bool DriverGrid::findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                           std::vector<std::pair<int, int>>& out) {
  // After a refusal the kinds are counted again only now and then while the entries stay as many.
  if (refusalsAhead_ > 0 && entries.size() == refusedCount_) {
    --refusalsAhead_;
    return false;
  }
  refusalsAhead_ = 0;
  if (!chooseDrivers(entries, ignoredLayers)) {
    refusalsAhead_ = kRefusalsBetweenTries;
    refusedCount_ = entries.size();
    return false;
  }
  chooseCells(entries);
  fillGrid(entries);
  pairWideDrivers(entries, ignoredLayers, out);
  pairThroughGrid(entries, ignoredLayers, out);
  return true;
}

}  // namespace kiosa
