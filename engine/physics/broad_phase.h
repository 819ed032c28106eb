#pragma once
// Candidate pairs by sweep and prune along the axis on which the entries' centres spread most.
// The sorted order is kept between calls and repaired by insertion sort, so a scene that moved a
// little since the last call sorts in about linear time. Pairs that could never interact (no
// body on either side, both on the same body, layers that ignore each other) are dropped before
// they are emitted.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/shape.h"

namespace kiosa {

struct BroadPhaseEntry {
  Bounds bounds;
  const void* id = nullptr;  // the same object from call to call (its collider)
  int body = -1;             // the entry's rigid body slot, or -1
  int layer = 0;             // 0..31
};

class BroadPhase {
 public:
  /// Pairs (i, j), i < j by position in `entries`, whose bounds overlap, at least one of them on
  /// a body, not both on the same body, and on layers that collide: `ignoredLayers[l]` is the
  /// mask of layers layer l ignores. The pairs come in no particular order (but the same one
  /// for the same input). Buffers are reused between calls.
  void findPairs(std::span<const BroadPhaseEntry> entries, const uint32_t* ignoredLayers,
                 std::vector<std::pair<int, int>>& out);

  /// The axis of the last sort: 0 x, 1 y, 2 z.
  int axis() const { return axis_; }

 private:
  bool sameEntriesAsLastCall(std::span<const BroadPhaseEntry> entries) const;
  static int widestAxis(std::span<const BroadPhaseEntry> entries);
  void sortOrder(std::span<const BroadPhaseEntry> entries, bool keepOrder);

  int axis_ = 0;
  std::vector<const void*> ids_;  // entries of the last call, by position
  std::vector<int> order_;        // entry positions by their bounds' minimum on the axis
  struct Sorted {
    Bounds bounds;
    float end;  // the bounds' maximum on the axis
    int index, body, layer;
  };
  std::vector<float> sortedMin_;  // by sorted position: the bounds' minimum on the axis
  std::vector<Sorted> sorted_;
};

}  // namespace kiosa
