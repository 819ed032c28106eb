/*
 * Moves a pointer in world space between two end points taken from the outermost cells. PlayRun
 * sets these up and starts a routine whose legs are separate move routines, awaited one after
 * another. bLeftDir is written before each full leg, so a sweep restarted after StopRun knows
 * which leg was cut short.
 */
#include "services/marquee/marquee_line.h"

#include <array>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_math.h"
#include "ui/tween/ui_extension.h"

namespace Zun::Comp {

void MarqueeLine::initGrid() {
  if (bInitComplete || !CheckNodes("MarqueeLine")) return;
  const kiosa::ui::RectTransform* first = Cell(0);
  const kiosa::ui::RectTransform* last = Cell(CellCount() - 1);
  // Leaves bInitComplete false, so playSweep logs the failure and a later PlayRun tries again.
  if (!first || !last) return;
  const kiosa::Vec3 pointer = nodeRun->position();
  const kiosa::Vec3 a = first->position();
  const kiosa::Vec3 b = last->position();
  const kiosa::Rect ra = first->rect();
  const kiosa::Rect rb = last->rect();
  if (bHorizontal) {
    // A first cell at x 100, 80 wide with a centred pivot and scale 1, has xMin -40, so the start
    // is 60. At the far end xMin is subtracted instead: a last cell at 500 gives 540.
    v3StarPos = {a.x + ra.xMin() * first->lossyScale().x, pointer.y, 0};
    v3EndPos = {b.x - rb.xMin() * last->lossyScale().x, pointer.y, 0};
  } else {
    // A column runs downwards: the start lies above the first cell and the end below the last.
    v3StarPos = {pointer.x, a.y - ra.yMin() * first->lossyScale().y, 0};
    v3EndPos = {pointer.x, b.y + rb.yMin() * last->lossyScale().y, 0};
  }
  nodeRun->setPosition(v3StarPos);
  fMagnitude = kiosa::Vec3::distance(v3StarPos, v3EndPos);
  bInitComplete = true;
}

void MarqueeLine::PlayRun() {
  initGrid();
  playSweep("MarqueeLine", bInitComplete, sweep());
}

void MarqueeLine::StopRun() { stopSweep(); }

kiosa::RoutineId MarqueeLine::moveTo(kiosa::Vec3 target, float duration, bool shaped) {
  UIExtension::Curve curve;
  if (shaped) curve = curveMove;
  // An unshaped move passes an empty curve.
  return startRoutine(UIExtension::FadeToMoveByWorldPosition(*nodeRun, target, duration, {}, curve));
}

kiosa::Routine MarqueeLine::sweep() {
  co_await kiosa::NextFrame{};
  const kiosa::Vec3 at = nodeRun->position();
  // A distance to the end equal to the whole length means the pointer is at the start; over 800
  // units the tolerance is 0.008.
  const float toEnd = kiosa::Vec3::distance(at, v3EndPos);
  bool headForStart = false;
  // On the start (read back through the world matrix, so within a rounding of it).
  if (std::fabs(toEnd - fMagnitude) <= fMagnitude * 1e-5f) {
    bLeftDir = false;
  } else {
    // Finish the leg in progress at the speed of a full leg, without the curve.
    const float secondsPerUnit = fMagnitude > 0 ? fMoveTime / fMagnitude : 0;
    // With a length of 800 and a full leg of 1 second, a pointer stopped 200 units before its
    // target needs 0.25 seconds.
    if (bLeftDir) {
      const kiosa::RoutineId move = moveTo(v3StarPos, kiosa::Vec3::distance(at, v3StarPos) * secondsPerUnit, false);
      co_await kiosa::WaitRoutine{move};
    } else {
      const kiosa::RoutineId move = moveTo(v3EndPos, toEnd * secondsPerUnit, false);
      co_await kiosa::WaitRoutine{move};
      // The pointer is now at the end, so the opening leg below is skipped and the loop begins
      // with the way back.
      headForStart = true;
    }
  }
  if (!headForStart) {
    bLeftDir = false;
    const kiosa::RoutineId move = moveTo(v3EndPos, fMoveTime, true);
    co_await kiosa::WaitRoutine{move};
  }
  while (true) {
    bLeftDir = true;
    const kiosa::RoutineId back = moveTo(v3StarPos, fMoveTime, true);
    co_await kiosa::WaitRoutine{back};
    bLeftDir = false;
    const kiosa::RoutineId forth = moveTo(v3EndPos, fMoveTime, true);
    co_await kiosa::WaitRoutine{forth};
  }
}

int MarqueeLine::GetStopPointGridIndex() {
  if (!nodeRun) return -1;
  const kiosa::Vec3 p = nodeRun->position();
  for (int i = 0, n = CellCount(); i < n; ++i) {
    const kiosa::ui::RectTransform* cell = Cell(i);
    if (!cell) continue;
    const std::array<kiosa::Vec3, 4> corners = cell->worldCorners();
    // Only x and y are compared, so a difference in depth does not matter.
    if (TMath::IsPointInRectangle({p.x, p.y}, corners)) return i;
  }
  return -1;
}

}  // namespace Zun::Comp
