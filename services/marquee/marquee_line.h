#pragma once
// A straight marquee: the pointer runs to and fro between the outer edges of the first and the
// last cell of a row (bHorizontal) or a column, one full leg in fMoveTime seconds of game time
// shaped by curveMove. A sweep resumed from where an earlier stop left the pointer first finishes
// that leg in proportional time. The stop cell is the first whose world corners enclose the
// pointer.

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "services/marquee/marquee_base.h"

namespace Zun::Comp {

class MarqueeLine : public MarqueeBase {
 public:
  bool bHorizontal = true;
  /// Seconds of one full leg.
  float fMoveTime = 1;
  kiosa::AnimationCurve curveMove = kiosa::AnimationCurve::linear(0, 0, 1, 1);
  bool bInitComplete = false;
  kiosa::Vec3 v3StarPos;
  kiosa::Vec3 v3EndPos;
  /// The pointer heads for the start.
  bool bLeftDir = false;
  /// The distance between the two ends.
  float fMagnitude = 0;

  /// Set-up on the first call (again while it fails), then the sweep from where the pointer is.
  void PlayRun() override;
  /// Stops every routine on the node; the pointer stays where it is.
  void StopRun() override;
  int GetStopPointGridIndex() override;

 private:
  void initGrid();
  kiosa::Routine sweep();
  /// Starts a move of the pointer to `target` and returns its routine, to be awaited.
  kiosa::RoutineId moveTo(kiosa::Vec3 target, float duration, bool shaped);
};

}  // namespace Zun::Comp
