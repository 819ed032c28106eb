#pragma once
// Candidate pairs for scenes in which a few entries take part in every pair that could interact
// (bullets among a crowd on layers that meet only bullets). The kinds of entry (layer, reacting,
// on a body) that could make a pair form a graph; the drivers are the entries of a cheap set of
// kinds that covers its edges, so every pair has a driver. Drivers fill a uniform grid on the
// two axes the entries spread most along, and every other entry looks up the cells it covers;
// a pair is made only in the lowest cell both cover, so once. An entry clear of the bounds of
// all drivers in the grid skips the lookup. Entries too wide for the grid are tested directly:
// against every entry when drivers, against the drivers in the grid otherwise.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/broad_phase_entry.h"
#include "engine/physics/layers.h"

namespace kiosa {

class DriverGrid {
 public:
  /// The pairs BroadPhase::findPairs() describes, appended to `out`; false, with nothing
  /// appended, when the drivers are too many for the grid to pay (or were so in a recent call
  /// with as many entries).
  bool findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                 std::vector<std::pair<int, int>>& out);

 private:
  /// The cells an entry covers, first to last on each grid axis.
  struct Cells {
    int firstA, lastA, firstB, lastB;
  };
  /// A driver in one of its cells.
  struct Record {
    int a, b;  // the cell
    int firstA, firstB;
    int entry;
  };
  /// How bounds map to cells: the grid's axes and the inverse cell size along them.
  struct Layout {
    float Vec3::*alongA = &Vec3::x;
    float Vec3::*alongB = &Vec3::z;
    float inverseA = 1, inverseB = 1;
    /// False when the bounds are too wide for the grid.
    bool cellsOf(const Bounds& b, Cells& cells) const;
  };

  static constexpr int kKinds = 4 * kLayerCount;  // 4 * layer + 2 * reacts + on a body

  /// Counts the kinds and lists the drivers; false when they are too many. The driving kinds
  /// are chosen again only when the layers that meet, the kinds present or their order by count
  /// changed.
  bool chooseDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers);
  bool choiceHolds(size_t entryCount, const uint32_t* ignoredLayers) const;
  /// Sets present_, by count, and drives_ from counts_; false when the kinds are too many.
  bool chooseDrivingKinds(const uint32_t* ignoredLayers);
  void chooseCells(std::span<const BroadPhaseEntry> entries);
  void fillGrid(std::span<const BroadPhaseEntry> entries);
  /// `use(bucketOf)` with the bucket of a cell as a callable (a, b) -> index.
  template <class Use>
  void withBuckets(Use&& use) const;
  void pairWideDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                       std::vector<std::pair<int, int>>& out) const;
  void pairThroughGrid(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                       std::vector<std::pair<int, int>>& out) const;
  template <class BucketOf>
  void lookUpCells(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers, BucketOf bucketOf,
                   std::vector<std::pair<int, int>>& out) const;

  int refusalsAhead_ = 0;     // calls left to refuse without looking
  size_t refusedCount_ = 0;   // the number of entries when the grid last refused
  std::array<int, kKinds> counts_{};
  std::array<uint32_t, kLayerCount> chosenIgnoring_{};  // the layers ignored when the kinds were chosen
  bool kindsChosen_ = false;           // false when they were too many
  std::array<bool, kKinds> drives_{};  // per kind: its entries are drivers
  std::vector<int> present_;           // kinds with entries, by count
  std::vector<uint8_t> kinds_;         // per entry
  std::vector<int> drivers_;           // entries, in order
  std::vector<int> wideDrivers_;       // drivers too wide for the grid, in order
  std::vector<int> gridDrivers_;       // the others, in order
  std::vector<Cells> driverCells_;     // per grid driver
  std::vector<float> sizes_;
  broad::MeasureSchedule measures_;  // of the axes and the cell size
  Layout layout_;
  Cells range_{};        // the cells of all grid drivers
  Bounds reach_{};       // the bounds of all grid drivers
  bool direct_ = false;  // a bucket per cell of range_, else buckets by hash
  int bits_ = 4;
  std::vector<uint32_t> bucketStart_;  // per bucket its first record; one extra at the end
  std::vector<Record> records_;
};

}  // namespace kiosa
