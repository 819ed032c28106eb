#pragma once
// An arc (or full circle) marquee: set-up lays the cells out as chords of a circle of radius
// iArcRadius (computed when bCircle) around the node, centred on the node's up direction; the
// pointer turns about the depth axis from fStartAngle to fEndAngle at iRunSpeed degrees per
// second of game time, back again with bPingPong, else jumping back to the start. The stop cell
// is the one whose angle span holds the pointer's angle (the lower cell on a shared edge).

#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "services/marquee/marquee_base.h"

namespace Zun::Comp {

class MarqueeArc : public MarqueeBase {
 public:
  bool bCircle = false;
  float iArcRadius = 0;
  /// Degrees per second.
  float iRunSpeed = 300;
  bool bPingPong = true;
  bool bInitComplete = false;
  float fStartAngle = 0;
  float fEndAngle = 0;
  /// The angle each cell takes, in cell order.
  std::vector<float> lAngle;
  float fAllAngle = 0;
  /// Seconds of one sweep.
  float fRunTime = 0;
  /// An ornament placed beyond the first cell.
  kiosa::Handle<kiosa::Transform> NodeImagePoint;

  void PlayRun() override;
  void StopRun() override;
  int GetStopPointGridIndex() override;

 private:
  void initGrid();
  void setPointerAngle(float degrees);
  kiosa::Routine sweep();
};

}  // namespace Zun::Comp
