/*
 * Lays the shown prizes out as sectors of node_grid, turns the wheel to a prize drawn beforehand,
 * flashes its highlight and pays it. updateReward builds lGroup_angle, and both the highlight and
 * the spin's target angle are worked out from it. A spin runs from onPlayTurning through the
 * rotation tween to onPlayOverComplete_Pre, then after f_callBack_time to onPlayOverComplete,
 * which pays and lays the wheel out again.
 */
#include "services/wheel/notify_dial_circle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/image/i_image_common.h"
#include "content/language/i_language_common.h"
#include "engine/anim/tween_manager.h"
#include "engine/core/player.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_math.h"

namespace Zun {
namespace {

// Three blinks of two steps last about 0.3 seconds, which fits into the default f_callBack_time of
// 0.5 before the payout.
constexpr float kBlinkStep = 0.05f;
constexpr int kBlinks = 3;

// The template's sector nodes must carry exactly this name, such as "$group3" for group 3.
std::string SectorName(int groupId) { return "$group" + std::to_string(groupId); }

kiosa::SceneObject* ChildNamed(const kiosa::SceneObject& parent, const std::string& name) {
  kiosa::Transform* child = parent.transform().find(name);
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

void NotifyDialCircle::OnInit(const Payload& userData) {
  BaseNotifyDial::OnInit(userData);
  lGroup_angle.clear();
}

void NotifyDialCircle::OnHide(const Payload& userData) {
  BaseNotifyDial::OnHide(userData);
  if (imgCursorSelect) imgCursorSelect->setEnabled(false);
}

void NotifyDialCircle::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  BaseNotifyDial::OnUpdate(elapseSeconds, realElapseSeconds);
  // Run every frame so that the highlight follows the wheel while the tween turns it.
  updateSelectPos();
  keepCountsUpright();
}

// Turns the count labels back upright after the wheel has moved; an unchanged angle costs only the
// comparison.
void NotifyDialCircle::keepCountsUpright() {
  if (!node_grid) return;
  const float z = node_grid->transform().localEulerAngles().z;
  if (z == _countsUprightAt) return;
  _countsUprightAt = z;
  for (const kiosa::Handle<kiosa::SceneObject>& node : _countNodes)
    if (node) node->transform().setRotation(kiosa::Quat::identity());
}

int NotifyDialCircle::SectorAt(float z) const {
  if (lGroup_angle.empty()) return -1;
  // The pointer stands at the wheel's -z; brought into the turn that begins where the first
  // sector ends, so that every sector's span is one piece.
  const float end = lGroup_angle.front().angle + lGroup_angle.front().range / 2;
  // fmod keeps the sign of its first operand, so only a result of 0 or more needs a turn taken
  // off. With four sectors of 90 degrees centred on 0, -90, -180 and -270, end is 45; at z = 90
  // this gives -135, then t = -90, which is sector 1.
  float t = std::fmod(-z - end, 360.0f);
  if (t >= 0) t -= 360;
  t += end;
  for (size_t i = 0; i < lGroup_angle.size(); ++i) {
    const DialGroupAngle& s = lGroup_angle[i];
    // The lower edge belongs to the sector and the upper one does not, so an angle on a border
    // matches one sector. If the widths add up to less than 360, the gap gives -1.
    if (s.angle - s.range / 2 <= t && t < s.angle + s.range / 2) return static_cast<int>(i);
  }
  return -1;
}

int NotifyDialCircle::currentSector() const {
  if (!node_grid) return -1;
  return SectorAt(node_grid->transform().localEulerAngles().z);
}

const BaseNotifyDial::DialGroupAngle* NotifyDialCircle::sectorOf(int groupId) const {
  for (const DialGroupAngle& s : lGroup_angle)
    if (s.groupId == groupId) return &s;
  return nullptr;
}

void NotifyDialCircle::updateReward() {
  // Copies the list, so the layout keeps its rows when the module rebuilds its own after a win.
  lRewardList = zun::module::dialTurn()->GetShowGroup(TurnId());
  lGroup_angle.clear();
  _countNodes.clear();
  // NaN is unequal to every number, so the next keepCountsUpright always straightens the new
  // labels.
  _countsUprightAt = std::nanf("");
  if (!node_grid) return;
  for (const Row& row : lRewardList) {
    const std::string name = SectorName(row->groupId);
    kiosa::SceneObject* node = ChildNamed(*node_grid, name);
    if (!node) {
      // The sector gets no entry in lGroup_angle; a prize drawn for it takes the path without a
      // turn in onPlayTurning.
      zun::log()->Error("DialCircle转盘缺少" + name);
      continue;
    }
    initTemplate(*node, *row);
    if (kiosa::SceneObject* count = ChildNamed(*node, "text_name")) _countNodes.emplace_back(count);
    DialGroupAngle sector;
    if (lGroup_angle.empty()) {
      sector.angle = node->transform().localEulerAngles().z;
    } else {
      const DialGroupAngle& previous = lGroup_angle.back();
      // Only the first sector takes its angle from the template; the others follow edge to edge
      // towards negative angles. After a centre of 0 and a width of 90, a sector of 60 is centred
      // on 0 - 45 - 30 = -75. The rows must therefore come in the order of the nodes on the wheel.
      sector.angle = previous.angle - previous.range / 2 - static_cast<float>(row->groupAngle) / 2;
    }
    sector.range = static_cast<float>(row->groupAngle);
    sector.groupId = row->groupId;
    if (kiosa::SceneObject* cursor = ChildNamed(*node, "img_cursor")) sector.cursorNode = kiosa::Handle<kiosa::SceneObject>(cursor);
    lGroup_angle.push_back(sector);
  }
}

// A single item shows no number, five show "x5" with the default prefix. A part missing from the
// template is passed over.
void NotifyDialCircle::initTemplate(kiosa::SceneObject& node, const cfg::ModuleDialTrunTable& dTable) {
  if (kiosa::SceneObject* name = ChildNamed(node, "text_name"))
    if (auto* text = name->getComponent<kiosa::ui::Text>())
      text->setText(dTable.itemNum == 1 ? "" : sCountPrefix + std::to_string(dTable.itemNum));
  if (kiosa::SceneObject* icon = ChildNamed(node, "img_item_icon"))
    if (auto* image = icon->getComponent<kiosa::ui::Image>()) zun::image()->SetImgForTarget(image, dTable.itemId);
}

void NotifyDialCircle::updateBtn() {
  // Comes first because an expired timer refreshes the module's free flags here, before the button
  // is set.
  updateFreeTime();
  updateFreeBtn();
}

void NotifyDialCircle::updateFreeBtn() {
  // Shown for both kinds: the countdown of a timer wheel, the free spins left of a count wheel.
  if (kiosa::ui::Text* label = FreeTimeText()) label->gameObject().setActive(true);
  if (!configInfo) {
    if (btn_free_turn) btn_free_turn->setInteractable(false);
    return;
  }
  if (timerWheel()) {
    if (btn_free_turn) btn_free_turn->setInteractable(zun::module::dialTurn()->IsFree(TurnId()));
    return;
  }
  // A count wheel's button stays clickable with no spins left; onClick_btn_free_turn then refuses
  // the click.
  if (btn_free_turn) btn_free_turn->setInteractable(true);
  setFreeTimeText(zun::language()->Get("Free_Count", zun::module::dialTurn()->GetFreeCount(TurnId())));
}

void NotifyDialCircle::updateSelectPos() {
  if (lGroup_angle.empty() || !node_grid) return;
  const int under = currentSector();
  // When no sector is under the pointer, `under` is -1 and all highlights go off.
  for (size_t i = 0; i < lGroup_angle.size(); ++i)
    if (kiosa::SceneObject* cursor = lGroup_angle[i].cursorNode.get()) cursor->setActive(static_cast<int>(i) == under);
}

void NotifyDialCircle::onPlayTurning(DialPlayMode playMode) {
  BaseNotifyDial::onPlayTurning(playMode);
  if (imgCursorSelect) imgCursorSelect->setEnabled(false);
  kiosa::Random& random = kiosa::Player::current().random();
  const float duration = random.range(fPlay_ani_time_min, fPlay_ani_time_max);
  // The prize is settled before the wheel moves; the turn only has to end on it.
  oResult_reward = zun::module::dialTurn()->RandomReward(TurnId());
  const DialGroupAngle* sector = oResult_reward ? sectorOf(oResult_reward->groupId) : nullptr;
  if (!sector || !node_grid) {
    if (oResult_reward) zun::log()->Error("DialCircle转盘缺少" + SectorName(oResult_reward->groupId));
    // Without a sector to stop at, the spin ends at once. A drawn prize is still paid, while an
    // empty draw pays nothing because the module ignores a null row.
    onPlayOverComplete(playMode);
    return;
  }
  // The wheel stops inside the drawn sector: the jitter keeps a degree off its edges.
  const float limit = std::max(0.0f, std::floor(sector->range / 2) - 1);
  // A sector of 60 degrees has a limit of 29, so the jitter is a whole number from 0 to 29. Below
  // 4 degrees the limit is 0 and the wheel stops at the centre.
  const auto jitter = static_cast<float>(TMath::RoundHalfEven(limit * random.range(0.0f, 1.0f), 0));
  const float sign = random.range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f;

  kiosa::Transform& grid = node_grid->transform();
  const kiosa::Vec3 euler = grid.localEulerAngles();
  // Starts the tween within one turn, so that the way to the absolute target does not include
  // turns from earlier spins.
  grid.setLocalEulerAngles({euler.x, euler.y, std::fmod(euler.z, 360.0f)});
  // Also ends a blink left from the last spin, which would switch its image on again during this
  // one.
  stopAllRoutines();
  updateFreeTime();  // the countdown was one of the routines
  kiosa::TweenManager& tweens = kiosa::tweens();
  tweens.killTweensOf(*node_grid);
  // The whole turns come first, then the angle that brings the sector to the pointer. For 2.5
  // seconds at speed 3, floor(7.5) gives 7 turns or -2520; a sector at -90 with jitter +10 adds
  // 80, so the target is -2440. SectorAt reads that as -80, inside the sector.
  _spinTargetZ = std::floor(duration * fPlay_ani_speed) * -360.0f - (sector->angle + sign * jitter);
  kiosa::Handle<NotifyDialCircle> self(this);
  tweens.rotate(grid, kiosa::Vec3{euler.x, euler.y, _spinTargetZ}, duration)
      .setEase(kiosa::Ease::InOutQuint)
      .onComplete([self, playMode] {
        if (!self) return;
        self->onPlayOverComplete_Pre(playMode);
        self->startRoutine(Loom::DelayTimeCoroutine(
            [self, playMode] {
              if (self) self->onPlayOverComplete(playMode);
            },
            self->f_callBack_time));
      });
}

void NotifyDialCircle::onPlayOverComplete_Pre(DialPlayMode) {
  if (lGroup_angle.empty() || !node_grid) return;
  // Read from the angle the wheel really stands at, not from the drawn row.
  const int under = currentSector();
  if (under >= 0)
    if (kiosa::SceneObject* cursor = lGroup_angle[static_cast<size_t>(under)].cursorNode.get()) {
      cursor->setActive(true);
      if (auto* image = cursor->getComponent<kiosa::ui::Image>()) imgCursorSelect = kiosa::Handle<kiosa::ui::Image>(image);
    }
  // Runs beside the payout delay that the tween's completion starts next.
  if (imgCursorSelect) startRoutine(blink(imgCursorSelect));
}

// The image can be destroyed during any wait, so the handle is tested after each one. The loop
// ends with the image switched on.
kiosa::Routine NotifyDialCircle::blink(kiosa::Handle<kiosa::ui::Image> image) {
  co_await kiosa::NextFrame{};
  if (!image) co_return;
  image->setEnabled(true);
  for (int i = 0; i < kBlinks; ++i) {
    co_await kiosa::Seconds{kBlinkStep};
    if (!image) co_return;
    image->setEnabled(false);
    co_await kiosa::Seconds{kBlinkStep};
    if (!image) co_return;
    image->setEnabled(true);
  }
}

void NotifyDialCircle::onPlayOverComplete(DialPlayMode state) {
  BaseNotifyDial::onPlayOverComplete(state);
  // Must run while iDial_play_mode still tells how the spin was paid, and before updateView, so
  // that the new layout and the free-spin label show the state after the win.
  gainRewardGrid();
  iDial_play_mode = DialPlayMode::none;
  updateView();
}

void NotifyDialCircle::gainRewardGrid() { zun::module::dialTurn()->GainRewardToBag(oResult_reward, iDial_play_mode); }

}  // namespace Zun
