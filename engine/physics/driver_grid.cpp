#include "engine/physics/driver_grid.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kiosa {
namespace {

constexpr size_t kFewestEntries = 64;  // smaller scenes are swept whole
constexpr size_t kDriverShare = 4;     // drivers make at most a quarter of the entries
constexpr size_t kMostKinds = 24;      // more kinds at once are not worth covering
constexpr int kMaxCellsPerAxis = 3;    // an entry covering more is tested directly
constexpr float kLargestCell = 1e9f;   // cell numbers beyond count as too wide
constexpr uint64_t kMostCells = 1 << 15;  // cells of a grid, so its bits take at most 4 KB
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

/// The bits of `count` cells of a row from `firstBit` on, from bit 0 (at most 57 cells).
uint64_t occupiedIn(const uint8_t* occupied, uint32_t firstBit, int count) {
  static_assert(std::endian::native == std::endian::little, "cells are read as little-endian words");
  uint64_t word;
  std::memcpy(&word, occupied + firstBit / 8, sizeof word);
  return (word >> (firstBit % 8)) & ((uint64_t(1) << count) - 1);
}

}  // namespace

bool DriverGrid::chooseDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers) {
  const size_t n = entries.size();
  if (n < kFewestEntries) return false;
  // Counted and listed by the last choice in one pass, listed again when the choice changes.
  counts_.fill(0);
  if (drivers_.size() < n) drivers_.resize(n);
  int* drivers = drivers_.data();
  const auto listDrivers = [&](auto&& count) {
    size_t listed = 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t kind = size_t(kindOf(entries[i]));
      count(kind);
      drivers[listed] = int(i);
      listed += drives_[kind] ? 1 : 0;
    }
    return listed;
  };
  driverCount_ = listDrivers([this](size_t kind) { ++counts_[kind]; });
  if (!choiceHolds(n, ignoredLayers)) {
    std::copy_n(ignoredLayers, kLayerCount, chosenIgnoring_.begin());
    kindsChosen_ = chooseDrivingKinds(ignoredLayers);
    driverCount_ = listDrivers([](size_t) {});
  }
  return kindsChosen_ && driverCount_ * kDriverShare <= n;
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
  const auto meetsOneNotDriving = [&](int kind) {
    return std::any_of(present_.begin(), present_.end(), [&](int other) {
      return !drives_[size_t(other)] && kindsMeet(kind, other, ignoredLayers);
    });
  };
  for (const int kind : present_) drives_[size_t(kind)] = meetsOneNotDriving(kind);
  // Then, from the most entries down, a driving kind that meets only driving kinds (itself not
  // among them) leaves its pairs to them: the ground drives no more once the bullets do.
  for (auto kind = present_.rbegin(); kind != present_.rend(); ++kind) {
    if (!drives_[size_t(*kind)]) continue;
    drives_[size_t(*kind)] = false;  // tried without it: a kind that meets itself keeps driving
    drives_[size_t(*kind)] = meetsOneNotDriving(*kind);
  }
  looksUp_.fill(false);
  for (const int kind : present_)
    looksUp_[size_t(kind)] = std::any_of(present_.begin(), present_.end(), [&](int other) {
      return drives_[size_t(other)] && kindsMeet(kind, other, ignoredLayers);
    });
  return true;
}

void DriverGrid::chooseCells(std::span<const BroadPhaseEntry> entries) {
  if (!measures_.due(entries.size())) return;
  const auto [axisA, axisB] = broad::axesBySpread(entries);
  measured_.alongA = broad::member(axisA);
  measured_.alongB = broad::member(axisB);
  measured_.inverseA = 1 / std::max(2 * broad::medianSize(entries, axisA, sizes_, 0.5f), 1e-4f);
  measured_.inverseB = 1 / std::max(2 * broad::medianSize(entries, axisB, sizes_, 0.5f), 1e-4f);
}

inline bool DriverGrid::Layout::fits(const Bounds& b) const {
  const float fromA = b.min.*alongA * inverseA, toA = b.max.*alongA * inverseA;
  const float fromB = b.min.*alongB * inverseB, toB = b.max.*alongB * inverseB;
  // Also false for endless and not-a-number bounds.
  if (!(fromA > -kLargestCell && toA < kLargestCell && fromB > -kLargestCell && toB < kLargestCell)) return false;
  return toA - fromA < kMaxCellsPerAxis - 1 && toB - fromB < kMaxCellsPerAxis - 1;
}

void DriverGrid::placeGrid(std::span<const BroadPhaseEntry> entries) {
  wideDrivers_.clear();
  gridDrivers_.clear();
  Placement& at = placement_;
  for (const int d : std::span(drivers_).first(driverCount_)) {
    const Bounds& b = entries[size_t(d)].bounds;
    if (!measured_.fits(b)) {
      wideDrivers_.push_back(d);
      continue;
    }
    at.reach = gridDrivers_.empty() ? b : at.reach.merged(b);
    gridDrivers_.push_back(d);
  }
  Layout& layout = at.layout;
  layout = measured_;
  for (;;) {
    at.originA = at.reach.min.*layout.alongA * layout.inverseA;
    at.originB = at.reach.min.*layout.alongB * layout.inverseB;
    const float extentA = at.reach.max.*layout.alongA * layout.inverseA - at.originA;
    const float extentB = at.reach.max.*layout.alongB * layout.inverseB - at.originB;
    const uint64_t rows = uint64_t(extentA) + 1, columns = uint64_t(extentB) + 1;
    if (rows * columns <= kMostCells) {
      at.rows = uint32_t(rows);
      at.columns = uint32_t(columns);
      break;
    }
    (rows >= columns ? layout.inverseA : layout.inverseB) *= 0.5f;
  }
  at.lastRow = float(at.rows - 1);
  at.lastColumn = float(at.columns - 1);
}

void DriverGrid::fillGrid(std::span<const BroadPhaseEntry> entries) {
  Placement& at = placement_;
  driverCells_.clear();
  size_t count = 0;
  for (const int d : gridDrivers_) {
    const Cells c = at.cellsOf(at.positionOf(entries[size_t(d)].bounds));
    driverCells_.push_back(c);
    count += size_t(c.lastA - c.firstA + 1) * size_t(c.lastB - c.firstB + 1);
  }
  occupied_.assign((size_t(at.rows) * at.columns + 7) / 8 + sizeof(uint64_t), 0);
  at.bits = 4;
  while ((size_t(1) << at.bits) < count) ++at.bits;
  const size_t buckets = size_t(1) << at.bits;
  bucketStart_.assign(buckets + 1, 0);
  records_.resize(count);
  auto eachCell = [&](auto&& visit) {
    for (size_t k = 0; k < gridDrivers_.size(); ++k) {
      const Cells& c = driverCells_[k];
      for (int a = c.firstA; a <= c.lastA; ++a)
        for (int b = c.firstB; b <= c.lastB; ++b) visit(at.cellAt(a, b), c, gridDrivers_[k]);
    }
  };
  uint32_t* starts = bucketStart_.data();
  eachCell([&](uint32_t cell, const Cells&, int) {
    ++starts[at.bucketOf(cell) + 1];
    occupied_[cell / 8] |= uint8_t(1u << (cell % 8));
  });
  for (size_t k = 1; k <= buckets; ++k) starts[k] += starts[k - 1];
  eachCell([&](uint32_t cell, const Cells& c, int d) {
    records_[starts[at.bucketOf(cell)]++] = {entries[size_t(d)].bounds, cell, c.firstA, c.firstB, d};
  });
  for (size_t k = buckets; k > 0; --k) starts[k] = starts[k - 1];
  starts[0] = 0;
}

void DriverGrid::pairWideDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                                 std::vector<std::pair<int, int>>& out) const {
  // Every entry of a kind it meets; two wide drivers pair from the later of them.
  std::array<bool, kKinds> meets{};
  for (const int w : wideDrivers_) {
    for (const int kind : present_) meets[size_t(kind)] = kindsMeet(kindOf(entries[size_t(w)]), kind, ignoredLayers);
    for (size_t m = 0; m < entries.size(); ++m) {
      if (!meets[size_t(kindOf(entries[m]))] || int(m) == w) continue;
      if (int(m) > w && std::binary_search(wideDrivers_.begin(), wideDrivers_.end(), int(m))) continue;
      testPair(entries, w, int(m), ignoredLayers, out);
    }
  }
}

void DriverGrid::lookUpCells(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                             std::vector<std::pair<int, int>>& out) {
  // Every entry of a kind that meets drivers, but the wide drivers, looks up its cells; two
  // drivers pair from the later of them. An entry over more cells of the grid than a driver can
  // cover meets each grid driver instead, unless it drives.
  // The entries that reach the grid drivers are listed first, in a loop of a few operations.
  // What the loops read is copied out first: the pairs appended could alias the members.
  const Placement at = placement_;
  const int n = int(entries.size());
  reaching_.resize(entries.size());
  int* reaching = reaching_.data();
  size_t reachingCount = 0;
  for (int i = 0; i < n; ++i)
    if (at.reaches(entries[size_t(i)].bounds) && looksUp_[size_t(kindOf(entries[size_t(i)]))]) reaching[reachingCount++] = i;
  const uint32_t* starts = bucketStart_.data();
  const Record* records = records_.data();
  const uint8_t* occupied = occupied_.data();
  for (const int i : std::span(reaching_).first(reachingCount)) {
    const BroadPhaseEntry& p = entries[size_t(i)];
    const bool drives = drives_[size_t(kindOf(p))];
    if (drives && !measured_.fits(p.bounds)) continue;  // a wide driver, paired on its own
    const Cells c = at.cellsOf(at.positionOf(p.bounds));
    if (!drives && (c.lastA - c.firstA >= kMaxCellsPerAxis || c.lastB - c.firstB >= kMaxCellsPerAxis)) {
      for (const int d : gridDrivers_) testPair(entries, i, d, ignoredLayers, out);
      continue;
    }
    const int before = drives ? i : n;
    for (int a = c.firstA; a <= c.lastA; ++a)
      for (uint64_t held = occupiedIn(occupied, at.cellAt(a, c.firstB), c.lastB - c.firstB + 1); held != 0;
           held &= held - 1) {
        const int b = c.firstB + std::countr_zero(held);
        const uint32_t cell = at.cellAt(a, b), h = at.bucketOf(cell), end = starts[h + 1];
        for (uint32_t k = starts[h]; k < end; ++k) {
          const Record& r = records[k];
          if (r.cell != cell || r.entry >= before) continue;
          if (std::max(r.firstA, c.firstA) != a || std::max(r.firstB, c.firstB) != b) continue;
          if (r.bounds.overlaps(p.bounds) && broad::mayInteract(p, entries[size_t(r.entry)], ignoredLayers))
            broad::emit(i, r.entry, out);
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
  placeGrid(entries);
  pairWideDrivers(entries, ignoredLayers, out);
  if (gridDrivers_.empty()) return true;
  fillGrid(entries);
  lookUpCells(entries, ignoredLayers, out);
  return true;
}

}  // namespace kiosa
