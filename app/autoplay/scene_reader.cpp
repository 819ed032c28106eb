/*
 * Reads the running game for the scripted player through its singletons and open windows. The
 * window functions build on each other: a node is found by name, its rectangle gives a centre, and
 * a raycast there tells whether a tap would land on it. The merge functions turn blocks and cells
 * into steps and screen points, and the fight functions work from the current map and its wave.
 * Results are taken afresh on each call, and a missing window, panel or map gives an empty result.
 */
#include "app/autoplay/scene_reader.h"

#include <algorithm>
#include <cmath>

#include "app/diagnostics/ui_probe.h"
#include "engine/anim/tween_manager.h"
#include "engine/physics/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen_conversion.h"
#include "game/board/board_layout.h"
#include "game/board/node_merge.h"
#include "game/board/prefab_block.h"
#include "game/level/level_targets.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_rewaradBox.h"
#include "game/state/config_local.h"
#include "kernel/manager/zun.h"
#include "services/pay/i_pay_common.h"

namespace autoplay {
namespace {

// Aim heights above an enemy's and the box's origin: the middle of the body, of the box.
constexpr float kBodyAim = 1.0f;
constexpr float kBoxAim = 0.5f;

kiosa::Vec2 flat(kiosa::Vec3 v) { return {v.x, v.y}; }

// The walk starts at the node itself, so a node counts as inside itself; a hit on its parent does
// not count.
bool isInside(const kiosa::SceneObject* node, const kiosa::SceneObject& ancestor) {
  for (; node; node = node->parent())
    if (node == &ancestor) return true;
  return false;
}

/// A world point on the screen of the camera when it lies in front of it and inside the screen.
std::optional<kiosa::Vec2> onScreen(const kiosa::Camera& camera, kiosa::Player& player, kiosa::Vec3 world) {
  const kiosa::Vec3 p = camera.worldToScreenPoint(world);
  // z is the depth before the camera, so zero or less is not in front. The far edges are excluded:
  // on a screen 1080 wide, x = 1079.5 passes and x = 1080 does not.
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= float(player.screen().width) || p.y >= float(player.screen().height))
    return std::nullopt;
  return flat(p);
}

bool tweenRunsUnder(const kiosa::SceneObject& node, const kiosa::TweenManager& tweens) {
  if (tweens.countTweensOf(node) > 0) return true;
  for (const auto& child : node.children())
    if (tweenRunsUnder(*child, tweens)) return true;
  return false;
}

}  // namespace

kiosa::SceneObject* windowNode(std::string_view window, std::string_view name) {
  kiosa::SceneObject* root = openWindowRoot(window);
  return root ? findShownNodeIn(*root, name) : nullptr;
}

std::optional<kiosa::Vec2> screenCentre(const kiosa::SceneObject& node) {
  const auto* rect = node.getComponent<kiosa::ui::RectTransform>();
  if (!rect) return std::nullopt;
  return kiosa::ui::screenRectOf(*rect, nullptr).center();
}

bool reaches(kiosa::Vec2 at, const kiosa::SceneObject& node) {
  const kiosa::ui::RaycastResult hit = kiosa::ui::EventSystem::get().raycast(at);
  return hit.valid() && isInside(hit.gameObject.get(), node);
}

std::optional<kiosa::Vec2> tapPoint(const kiosa::SceneObject* node) {
  if (!node || !node->activeInHierarchy()) return std::nullopt;
  const std::optional<kiosa::Vec2> at = screenCentre(*node);
  // Only the centre is tried: a node whose centre is covered gives nothing, even if its edge is
  // free.
  if (!at || !reaches(*at, *node)) return std::nullopt;
  return at;
}

std::optional<kiosa::Vec2> pointBeside(std::string_view window, const std::vector<const kiosa::SceneObject*>& avoid) {
  const kiosa::SceneObject* root = openWindowRoot(window);
  const auto* rect = root ? root->getComponent<kiosa::ui::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  const kiosa::Rect area = kiosa::ui::screenRectOf(*rect, nullptr);
  // Shares of the window's width and height, tried in this order. In a 1000 x 2000 window at the
  // origin the first pair gives (500, 1900), near the top because y grows upwards.
  constexpr float kFractions[][2] = {{0.5f, 0.95f}, {0.5f, 0.05f}, {0.1f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}, {0.9f, 0.9f}};
  for (const auto& f : kFractions) {
    const kiosa::Vec2 at{area.x + area.width * f[0], area.y + area.height * f[1]};
    // The hit must belong to this window, so a point under another window's cover is passed over.
    // Null entries in `avoid` are skipped below.
    if (!reaches(at, *root)) continue;
    const bool onAvoided =
        std::any_of(avoid.begin(), avoid.end(), [&](const kiosa::SceneObject* node) { return node && reaches(at, *node); });
    if (!onAvoided) return at;
  }
  return std::nullopt;
}

bool fullyShown(std::string_view window) {
  kiosa::SceneObject* root = openWindowRoot(window);
  if (!root) return false;
  std::vector<kiosa::ui::CanvasGroup*> groups;
  root->getComponentsInChildren(groups, true);
  // One group below full alpha is enough to refuse; a window without groups is judged by its
  // tweens alone.
  for (const kiosa::ui::CanvasGroup* group : groups)
    if (group->alpha() < 1) return false;
  return !tweenRunsUnder(*root, kiosa::tweens());
}

std::vector<Slot> slots() {
  std::vector<Slot> out;
  node_merge* panel = node_merge::instance();
  if (!panel) return out;
  for (kiosa::ui::RectTransform* rect : {panel->image_create.get(), panel->image_create1.get(), panel->image_create2.get()}) {
    // A missing rectangle is skipped, not kept as an empty entry, so the list can be shorter than
    // three and an index is then no slot number.
    if (!rect) continue;
    Slot slot{rect, nullptr};
    // If a slot holds several active blocks, the last child wins.
    for (const auto& child : rect->gameObject().children())
      if (auto* block = child->getComponent<prefab_block>(); block && child->activeSelf()) slot.block = block;
    out.push_back(slot);
  }
  return out;
}

std::vector<prefab_block*> boardBlocks() {
  std::vector<prefab_block*> out;
  node_merge* panel = node_merge::instance();
  if (!panel || !panel->content_block) return out;
  for (const auto& child : panel->content_block->gameObject().children())
    if (auto* block = child->getComponent<prefab_block>(); block && child->activeInHierarchy()) out.push_back(block);
  return out;
}

std::vector<CellStep> shapeOf(const prefab_block& block) {
  std::vector<CellStep> steps;
  for (const kiosa::Vec3& offset : block.list_sub)
    steps.push_back({static_cast<int>(std::lround(offset.x / board::kCellSize)),
                     static_cast<int>(std::lround(offset.y / board::kCellSize))});
  return steps;
}

std::optional<kiosa::Vec2> boardPointForAnchor(const prefab_block& block, board::Cell cell) {
  node_merge* panel = node_merge::instance();
  map_manager* manager = map_manager::instance();
  if (!panel || !panel->content_block || !manager || block.list_sub.empty()) return std::nullopt;
  const kiosa::Vec3 origin = manager->start_pos;
  const kiosa::Vec3 anchor = block.list_sub.front();
  // The anchor's offset is subtracted because the caller moves the block's own position, not its
  // anchor. Rows count downwards but local y grows upwards, so the bottom row 6 adds nothing to
  // the origin and row 4 adds two cell sizes.
  const kiosa::Vec3 local{origin.x + board::kCellSize * float(cell.col) - anchor.x,
                          origin.y + board::kCellSize * float(board::kRows - 1 - cell.row) - anchor.y, 0};
  // World x and y are taken as screen pixels with no camera between, as in screenPointOf; both
  // rely on the panel's canvas being laid out in pixels.
  return flat(panel->content_block->transformPoint(local));
}

kiosa::Vec2 screenPointOf(const prefab_block& block) { return flat(block.transform().position()); }

std::optional<kiosa::Vec2> aimTarget(kiosa::Player& player) {
  const prefab_map* map = prefab_map::instance();
  const kiosa::Camera* camera = kiosa::Camera::main();
  if (!map || !camera) return std::nullopt;
  const kiosa::Vec3 eye = camera->transform().position();
  std::optional<kiosa::Vec2> best;
  float bestDistance = 0;
  for (const prefab_human* body : LivingEnemiesOfCurrentWave(*map)) {
    const kiosa::Vec3 at = body->transform().position() + kiosa::Vec3{0, kBodyAim, 0};
    const float d = kiosa::Vec3::distance(eye, at);
    // Enemies no nearer than the best are dropped before the projection. An enemy off the screen
    // never becomes the best: with distances 5 (off screen), 12 and 8, the one at 8 is chosen.
    if (best && d >= bestDistance) continue;
    if (std::optional<kiosa::Vec2> seen = onScreen(*camera, player, at)) {
      best = seen;
      bestDistance = d;
    }
  }
  // The box comes into play when no living enemy is on the screen, even if some live outside it.
  if (best) return best;
  const prefab_rewaradBox* box = ShownRewardBox(*map);
  if (!box || !box->gameObject().activeInHierarchy()) return std::nullopt;
  return onScreen(*camera, player, box->transform().position() + kiosa::Vec3{0, kBoxAim, 0});
}

std::optional<FightState> fightState() {
  const prefab_map* map = prefab_map::instance();
  const map_manager* manager = map_manager::instance();
  if (!map || !manager) return std::nullopt;
  FightState state;
  state.wave = map->cur_index_id;
  const pos_info* wave = CurrentWave(*map);
  // Without a current wave the crowd counts as not walking.
  state.walking = wave && wave->bMoving && !wave->bOver;
  state.alive = static_cast<int>(LivingEnemiesOfCurrentWave(*map).size());
  state.bullets = BulletsInFlight(*manager);
  return state;
}

int levelNumber() {
  const config_local& local = config_local::instance();
  return local.iMaxLevel > 0 ? local.iMaxLevel : local.cur_level;
}

long long gold() {
  Zun::IPayCommon* pay = Zun::zun::pay();
  return pay ? std::llround(pay->GetGold()) : 0;
}

}  // namespace autoplay
