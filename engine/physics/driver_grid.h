#pragma once
// Candidate pairs for scenes in which a few entries take part in every pair that could interact
// (bullets among a crowd on layers that meet only bullets). The kinds of entry (layer, reacting,
// on a body) that could make a pair form a graph; the drivers are the entries of a cheap set of
// kinds that covers its edges, so every pair has a driver. Drivers fill a uniform grid on the
// two axes the entries spread most along, and every entry of a kind that meets a driving kind
// looks up the cells it covers; a pair is made only in the lowest cell both cover, so once. The grid spans only the drivers'
// cells, counted from their lowest corner, with a bit per cell that holds one: an entry clear of
// them costs a few operations. Entries too wide for the grid are tested directly: against every
// entry when drivers, against the drivers in the grid otherwise.

#include <algorithm>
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
  /// The cells an entry covers, first to last on each grid axis, counted from the grid's first cell.
  struct Cells {
    int firstA, lastA, firstB, lastB;
  };
  /// Where bounds fall along the grid's axes, in cells from the grid's first cell.
  struct Position {
    float fromA, toA, fromB, toB;
  };
  /// A driver in one of its cells, with its bounds, so a lookup reads only its records.
  struct Record {
    Bounds bounds;
    uint32_t cell;       // row * columns + column
    int firstA, firstB;  // the driver's first cells
    int entry;
  };
  /// How bounds map to cells: the grid's axes and the inverse cell size along them.
  struct Layout {
    float Vec3::*alongA = &Vec3::x;
    float Vec3::*alongB = &Vec3::z;
    float inverseA = 1, inverseB = 1;
    /// False when the bounds are too wide for the grid, endless or not a number.
    bool fits(const Bounds& b) const;
  };
  /// Where the grid of one call lies: rows along A and columns along B from the grid drivers'
  /// lowest corner, so cells count from 0 and truncation floors.
  struct Placement {
    Layout layout;
    Bounds reach;                     // of the grid drivers
    float originA = 0, originB = 0;   // the first cell's corner, in cells of the layout
    uint32_t rows = 0, columns = 0;
    float lastRow = 0, lastColumn = 0;
    int bits = 4;                     // of the record buckets

    Position positionOf(const Bounds& b) const {
      return {b.min.*layout.alongA * layout.inverseA - originA, b.max.*layout.alongA * layout.inverseA - originA,
              b.min.*layout.alongB * layout.inverseB - originB, b.max.*layout.alongB * layout.inverseB - originB};
    }
    /// Whether bounds reach those of the grid drivers along both grid axes (false for not-a-number);
    /// their position then reaches into the cells.
    bool reaches(const Bounds& b) const {
      return b.min.*layout.alongA <= reach.max.*layout.alongA && b.max.*layout.alongA >= reach.min.*layout.alongA &&
             b.min.*layout.alongB <= reach.max.*layout.alongB && b.max.*layout.alongB >= reach.min.*layout.alongB;
    }
    /// The cells of a position that reaches into the grid, within it.
    Cells cellsOf(const Position& at) const {
      return {int(std::max(at.fromA, 0.0f)), int(std::min(at.toA, lastRow)), int(std::max(at.fromB, 0.0f)),
              int(std::min(at.toB, lastColumn))};
    }
    uint32_t cellAt(int a, int b) const { return uint32_t(a) * columns + uint32_t(b); }
    uint32_t bucketOf(uint32_t cell) const { return (cell * 0x9E3779B1u) >> (32 - bits); }
  };

  static constexpr int kKinds = 4 * kLayerCount;  // 4 * layer + 2 * reacts + on a body

  /// Counts the kinds and lists the drivers; false when they are too many. The driving kinds
  /// are chosen again only when the layers that meet, the kinds present or their order by count
  /// changed.
  bool chooseDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers);
  bool choiceHolds(size_t entryCount, const uint32_t* ignoredLayers) const;
  /// Sets present_, by count, drives_ and looksUp_ from counts_; false when the kinds are too many.
  bool chooseDrivingKinds(const uint32_t* ignoredLayers);
  void chooseCells(std::span<const BroadPhaseEntry> entries);
  /// Splits the drivers into wide and grid ones and places the grid over the latter, its cells
  /// doubled along the longer side while they are too many.
  void placeGrid(std::span<const BroadPhaseEntry> entries);
  void fillGrid(std::span<const BroadPhaseEntry> entries);
  void pairWideDrivers(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                       std::vector<std::pair<int, int>>& out) const;
  void lookUpCells(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                   std::vector<std::pair<int, int>>& out);

  int refusalsAhead_ = 0;     // calls left to refuse without looking
  size_t refusedCount_ = 0;   // the number of entries when the grid last refused
  std::array<int, kKinds> counts_{};
  std::array<uint32_t, kLayerCount> chosenIgnoring_{};  // the layers ignored when the kinds were chosen
  bool kindsChosen_ = false;           // false when they were too many
  std::array<bool, kKinds> drives_{};  // per kind: its entries are drivers
  std::array<bool, kKinds> looksUp_{};  // per kind: it meets a driving kind, so its entries look up cells
  std::vector<int> present_;           // kinds with entries, by count
  std::vector<int> drivers_;           // entries, in order: the first driverCount_
  size_t driverCount_ = 0;
  std::vector<int> wideDrivers_;       // drivers too wide for the grid, in order
  std::vector<int> gridDrivers_;       // the others, in order
  std::vector<Cells> driverCells_;     // per grid driver
  std::vector<float> sizes_;
  broad::MeasureSchedule measures_;  // of the axes and the cell size
  Layout measured_;                  // the axes and cell size as last measured
  Placement placement_;
  std::vector<uint8_t> occupied_;      // a bit per cell that holds a driver; padded for 8-byte reads
  std::vector<uint32_t> bucketStart_;  // per bucket its first record; one extra at the end
  std::vector<Record> records_;        // by bucket of their cell
  std::vector<int> reaching_;          // entries that reach the grid drivers, of kinds that meet them
};

}  // namespace kiosa
