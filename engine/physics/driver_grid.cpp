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

}  // namespace

bool DriverGrid::chooseDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers) {
  const size_t n = entries.size();
  if (n < kFewestEntries) return false;
  counts_.fill(0);
  kinds_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const int kind = kindOf(entries[i]);
    kinds_[i] = uint8_t(kind);
    ++counts_[size_t(kind)];
  }
  present_.clear();
  for (int kind = 0; kind < kKinds; ++kind)
    if (counts_[size_t(kind)] > 0) present_.push_back(kind);
  if (present_.size() > kMostKinds) return false;
  // A kind drives when it meets a kind that does not drive (or itself), the kinds taken from the
  // fewest entries up: each pair of kinds that meet then has a driving side, mostly the smaller.
  std::stable_sort(present_.begin(), present_.end(),
                   [this](int x, int y) { return counts_[size_t(x)] < counts_[size_t(y)]; });
  drives_.fill(false);
  size_t driverCount = 0;
  for (const int kind : present_) {
    for (const int other : present_)
      if (!drives_[size_t(other)] && kindsMeet(kind, other, ignoredLayers)) {
        drives_[size_t(kind)] = true;
        driverCount += size_t(counts_[size_t(kind)]);
        break;
      }
  }
  if (driverCount * kDriverShare > n) return false;
  drivers_.clear();
  for (size_t i = 0; i < n; ++i)
    if (drives_[kinds_[i]]) drivers_.push_back(int(i));
  return true;
}

void DriverGrid::chooseCells(std::span<const BroadPhaseEntry> entries) {
  const auto [axisA, axisB] = broad::axesBySpread(entries);
  alongA_ = broad::member(axisA);
  alongB_ = broad::member(axisB);
  inverseA_ = 1 / std::max(2 * broad::medianSize(entries, axisA, sizes_, 0.5f), 1e-4f);
  inverseB_ = 1 / std::max(2 * broad::medianSize(entries, axisB, sizes_, 0.5f), 1e-4f);
}

bool DriverGrid::cellsOf(const Bounds& b, Cells& cells) const {
  const float fromA = b.min.*alongA_ * inverseA_, toA = b.max.*alongA_ * inverseA_;
  const float fromB = b.min.*alongB_ * inverseB_, toB = b.max.*alongB_ * inverseB_;
  // Also false for endless and not-a-number bounds.
  if (!(fromA > -kLargestCell && toA < kLargestCell && fromB > -kLargestCell && toB < kLargestCell)) return false;
  if (!(toA - fromA < kMaxCellsPerAxis - 1 && toB - fromB < kMaxCellsPerAxis - 1)) return false;
  cells = {int(broad::floorOf(fromA)), int(broad::floorOf(toA)), int(broad::floorOf(fromB)), int(broad::floorOf(toB))};
  return true;
}

uint32_t DriverGrid::bucketOf(int a, int b) const {
  if (direct_) return uint32_t(a - range_.firstA) * uint32_t(range_.lastB - range_.firstB + 1) + uint32_t(b - range_.firstB);
  const uint64_t key = (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
  return uint32_t(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
}

void DriverGrid::fillGrid(std::span<const BroadPhaseEntry> entries) {
  const size_t n = entries.size();
  wide_.assign(n, 0);
  wideEntries_.clear();
  cells_.resize(n);
  for (size_t i = 0; i < n; ++i)
    if (!cellsOf(entries[i].bounds, cells_[i])) {
      wide_[i] = 1;
      wideEntries_.push_back(int(i));
    }
  // The cells the drivers cover: a table of them when they are few, else buckets by hash.
  size_t count = 0;
  range_ = {0, -1, 0, -1};
  for (const int d : drivers_) {
    if (wide_[size_t(d)]) continue;
    const Cells& c = cells_[size_t(d)];
    if (count == 0) range_ = c;
    range_ = {std::min(range_.firstA, c.firstA), std::max(range_.lastA, c.lastA), std::min(range_.firstB, c.firstB),
              std::max(range_.lastB, c.lastB)};
    count += size_t(c.lastA - c.firstA + 1) * size_t(c.lastB - c.firstB + 1);
  }
  const uint64_t area = uint64_t(int64_t(range_.lastA) - range_.firstA + 1) * uint64_t(int64_t(range_.lastB) - range_.firstB + 1);
  direct_ = count > 0 && area <= 4 * uint64_t(count + n);
  bits_ = 4;
  while ((size_t(1) << bits_) < 2 * count) ++bits_;
  const size_t buckets = direct_ ? size_t(area) : size_t(1) << bits_;
  bucketStart_.assign(buckets + 1, 0);
  auto eachCell = [this](int d, auto&& visit) {
    const Cells& c = cells_[size_t(d)];
    for (int a = c.firstA; a <= c.lastA; ++a)
      for (int b = c.firstB; b <= c.lastB; ++b) visit(a, b, c);
  };
  for (const int d : drivers_)
    if (!wide_[size_t(d)]) eachCell(d, [this](int a, int b, const Cells&) { ++bucketStart_[bucketOf(a, b) + 1]; });
  for (size_t k = 1; k <= buckets; ++k) bucketStart_[k] += bucketStart_[k - 1];
  records_.resize(count);
  for (const int d : drivers_)
    if (!wide_[size_t(d)])
      eachCell(d, [this, d](int a, int b, const Cells& c) {
        records_[bucketStart_[bucketOf(a, b)]++] = {a, b, c.firstA, c.firstB, d};
      });
  for (size_t k = buckets; k > 0; --k) bucketStart_[k] = bucketStart_[k - 1];
  bucketStart_[0] = 0;
}

void DriverGrid::pairWide(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                          std::vector<std::pair<int, int>>& out) const {
  // Two wide entries pair from the later of them: it meets the earlier either way, as one of
  // them drives and drivers meet all.
  std::array<bool, kKinds> meets{};
  for (const int w : wideEntries_) {
    const BroadPhaseEntry& p = entries[size_t(w)];
    auto test = [&](int m) {
      if (m == w || (wide_[size_t(m)] && m > w)) return;
      const BroadPhaseEntry& q = entries[size_t(m)];
      if (broad::mayInteract(p, q, ignoredLayers) && p.bounds.overlaps(q.bounds)) broad::emit(w, m, out);
    };
    if (drives_[kinds_[size_t(w)]]) {  // every entry, but only those of kinds it meets are read
      for (const int kind : present_) meets[size_t(kind)] = kindsMeet(kinds_[size_t(w)], kind, ignoredLayers);
      for (size_t m = 0; m < entries.size(); ++m)
        if (meets[kinds_[m]]) test(int(m));
    } else {
      for (const int m : drivers_) test(m);
    }
  }
}

void DriverGrid::pairThroughGrid(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                                 std::vector<std::pair<int, int>>& out) const {
  // Every entry looks up its cells within the drivers' ones; two drivers pair from the later of them.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (wide_[i]) continue;
    const BroadPhaseEntry& p = entries[i];
    const Cells& c = cells_[i];
    const int before = drives_[kinds_[i]] ? int(i) : int(entries.size());
    const int lastA = std::min(c.lastA, range_.lastA), lastB = std::min(c.lastB, range_.lastB);
    for (int a = std::max(c.firstA, range_.firstA); a <= lastA; ++a)
      for (int b = std::max(c.firstB, range_.firstB); b <= lastB; ++b) {
        const uint32_t h = bucketOf(a, b), end = bucketStart_[h + 1];
        for (uint32_t k = bucketStart_[h]; k < end; ++k) {
          const Record& r = records_[k];
          if (r.a != a || r.b != b || r.entry >= before) continue;
          if (std::max(r.firstA, c.firstA) != a || std::max(r.firstB, c.firstB) != b) continue;
          const BroadPhaseEntry& q = entries[size_t(r.entry)];
          if (broad::mayInteract(p, q, ignoredLayers) && p.bounds.overlaps(q.bounds)) broad::emit(int(i), r.entry, out);
        }
      }
  }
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
  pairWide(entries, ignoredLayers, out);
  pairThroughGrid(entries, ignoredLayers, out);
  return true;
}

}  // namespace kiosa
