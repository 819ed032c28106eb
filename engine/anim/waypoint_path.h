#pragma once
// A path of waypoints placed on a node: world positions in order. It moves nothing itself; a
// walker reads the points and keeps its own progress. The two flags say how a tween made from the
// path would behave (disposed when done, paused), for walkers that honour them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kiosa {

class WaypointPath final : public Component {
 public:
  /// World positions, in walking order.
  std::vector<Vec3> wps;
  /// Dispose of the walk when it ends.
  bool autoKill = true;
  /// The walk waits until resumed.
  bool paused = false;
};

}  // namespace kiosa
