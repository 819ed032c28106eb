/*
 * Places cells along an arc and swings a pointer across them. The first successful PlayRun fixes
 * the angles, radius and sweep time; a routine then turns nodeRun between the two end angles until
 * StopRun. The stop cell is found by reading the node's angle back and walking the same angle list
 * that placed the cells.
 */
#include "services/marquee/marquee_arc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/player.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_ease.h"
#include "kernel/utils/t_math.h"
#include "kernel/utils/t_vec.h"

namespace Zun::Comp {
namespace {

constexpr float kDegToRad = 0.017453292f;
// Slack in degrees at both edges of a cell, so a pointer a rounding error outside the arc still
// finds the end cell.
constexpr float kStopTolerance = 0.1f;

}  // namespace

void MarqueeArc::initGrid() {
  if (bInitComplete || !CheckNodes("MarqueeArc")) return;
  const int n = CellCount();
  std::vector<float> widths;
  widths.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const kiosa::ui::RectTransform* cell = Cell(i);
    // A child that is not a rectangle keeps its place with width 0, so the angles stay in step
    // with the cell indices.
    widths.push_back(cell ? cell->rect().width : 0.0f);
  }
  lAngle.clear();
  if (bCircle) {
    const float radius = TVec::GetCircleRadiusByLines(widths, &lAngle, -1.0f, 0.1f);
    zun::log()->Debug("MarqueeArc.initGrid:newCircleRadius = ${0}", radius);
    iArcRadius = radius;
    fAllAngle = 360;
  } else {
    fAllAngle = TVec::GetCircleAngleByLines(widths, iArcRadius, &lAngle);
  }
  // Makes the indexing below valid however many angles the helper filled in.
  lAngle.resize(static_cast<size_t>(n), 0.0f);
  fStartAngle = -0.5f * fAllAngle;
  fEndAngle = 0.5f * fAllAngle;
  transform().setLocalRotation(kiosa::Quat::identity());
  // An arc of 120 degrees runs from -60 to 60 and takes 0.4 seconds at speed 300. A speed of 0 or
  // less gives 0, and the pointer then jumps between the ends.
  fRunTime = iRunSpeed > 0 ? std::fabs(fEndAngle - fStartAngle) / iRunSpeed : 0.0f;
  float z = fStartAngle;
  for (int i = 0; i < n; ++i) {
    kiosa::ui::RectTransform* cell = Cell(i);
    const float half = lAngle[static_cast<size_t>(i)] * 0.5f;
    // Half the cell's angle is added before and half after placing it, so it sits in the middle of
    // its span: two cells of 60 degrees land at -30 and 30.
    z += half;
    if (cell) {
      const float height = cell->rect().height;
      // The cosine gives the distance from the centre to the middle of the chord; half the height
      // then moves the cell outward.
      cell->setLocalPosition(
          TVec::GetDirByRotate({0, std::cos(half * kDegToRad) * iArcRadius + height * 0.5f, 0}, {0, 0, z}));
      cell->setLocalEulerAngles({0, 0, -z});
    }
    z += half;
  }
  if (NodeImagePoint) {
    const kiosa::ui::RectTransform* first = Cell(0);
    NodeImagePoint->setLocalPosition({0, iArcRadius + (first ? first->rect().height : 0.0f), 0});
  }
  bInitComplete = true;
}

void MarqueeArc::PlayRun() {
  initGrid();
  playSweep("MarqueeArc", bInitComplete, sweep());
}

void MarqueeArc::StopRun() { stopSweep(); }

void MarqueeArc::setPointerAngle(float degrees) { nodeRun->setLocalEulerAngles({0, 0, degrees}); }

kiosa::Routine MarqueeArc::sweep() {
  co_await kiosa::NextFrame{};
  setPointerAngle(fStartAngle);
  co_await kiosa::NextFrame{};
  float from = fStartAngle;
  float to = fEndAngle;
  while (true) {
    float t = 0;
    while (t < fRunTime) {
      t += kiosa::Player::current().time().deltaTime;
      setPointerAngle(TEase::linear(from, to, std::clamp(t / fRunTime, 0.0f, 1.0f)));
      co_await kiosa::NextFrame{};
    }
    setPointerAngle(to);
    // This wait also keeps the endless loop from spinning within one frame when fRunTime is 0.
    co_await kiosa::NextFrame{};
    if (bPingPong) {
      std::swap(from, to);
    } else {
      setPointerAngle(from);
    }
  }
}

int MarqueeArc::GetStopPointGridIndex() {
  if (!bInitComplete || !nodeRun) return -1;
  float z = nodeRun->localEulerAngles().z;
  // A reading above 270 counts as a negative turn: 330 becomes -30 and is tested as 30. The sign
  // is flipped because the cells were turned by -z.
  if (z > 270) z -= 360;
  const float tested = -z;
  float lower = fStartAngle;
  for (size_t i = 0; i < lAngle.size(); ++i) {
    const float upper = lower + lAngle[i];
    if (TMath::IsGreaterEqualThanByFloat(tested, lower, kStopTolerance) &&
        TMath::IsLessEqualThanByFloat(tested, upper, kStopTolerance))
      return static_cast<int>(i);
    lower = upper;
  }
  return -1;
}

}  // namespace Zun::Comp
