#pragma once
// Candidate pairs by sweep and prune along x: entries whose bounds overlap on all three axes.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/shape.h"

namespace kiosa {

class BroadPhase {
 public:
  /// Pairs (i, j), i < j by position in `bounds`, with overlapping bounds and at least one of
  /// them flagged in `flagged` (those with a rigid body). Buffers are reused between calls.
  void findPairs(const std::vector<Bounds>& bounds, const std::vector<uint8_t>& flagged,
                 std::vector<std::pair<int, int>>& out);

 private:
  std::vector<int> order_;
};

}  // namespace kiosa
