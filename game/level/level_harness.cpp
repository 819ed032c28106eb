/*
 * Drives a level through the game's own singletons and turns what it sees into text lines. start()
 * writes the progress and shows the map; after that each frame() call compares the scene with the
 * flags kept from earlier calls, so that each happening is reported once. Wave turns and ends
 * arrive as events between those calls instead, and share the frame number. When aiming is on,
 * frame() ends by steering the sight, which takes effect in the next frame stepped.
 */
#include "game/level/level_harness.h"

#include <optional>
#include <vector>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/pointer_input.h"
#include "game/level/level_targets.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/pos_reword.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_gun.h"
#include "game/level/prefab_player.h"
#include "game/level/prefab_rewaradBox.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"

namespace {

constexpr const char* kMapPrefix = "prefab_map";
// Aim heights above an enemy's and the box's origin: the middle of the body, of the box.
constexpr float kBodyAim = 1.0f;
constexpr float kBoxAim = 0.5f;

std::vector<pos_info*> WavesOf(const prefab_map& map) {
  std::vector<pos_info*> waves;
  map.gameObject().getComponentsInChildren<pos_info>(waves, false);
  return waves;
}

}  // namespace

LevelHarness::LevelHarness(int level, Say say, bool aim) : level_(level), say_(std::move(say)), aim_(aim) {}

// The handlers are bound to this object and must go before it does. The button is released only if
// aim() pressed it, otherwise it would stay down for whatever runs next.
LevelHarness::~LevelHarness() {
  subscribe(false);
  if (holding_) kiosa::ui::PointerInput::get().push({.kind = kiosa::ui::InputEvent::Kind::PointerUp, .pointerId = kiosa::ui::kMouseLeftId});
  kiosa::destroy(sight_.get());
}

bool LevelHarness::start() {
  const int rows = static_cast<int>(game_tables().TbLevel().RowCount());
  config_local& local = config_local::instance();
  local.bFirst_entry = false;
  local.unlock_level = level_;
  // With 30 rows, level 35 gives cur_level 30 and iMaxLevel 35, while level 12 gives 12 and 0. A
  // nonzero iMaxLevel also makes create_level draw the map instead of taking the row's.
  if (level_ > rows) {
    local.cur_level = rows;
    local.iMaxLevel = level_;
  } else {
    local.cur_level = level_;
    local.iMaxLevel = 0;
  }
  // The counter is not reset for the level, so its value now is the baseline that frame()
  // subtracts from the final one.
  kills_ = config_anhievement::instance().kill_enemy_count;
  map_manager* manager = map_manager::instance();
  if (!manager || !manager->create_level(true)) return false;
  subscribe(true);
  if (aim_) arm();
  return true;
}

void LevelHarness::arm() {
  config_grid_info& stats = config_grid_info::instance();
  // Runs before bulletCount() is read for the magazine below.
  stats.initData();
  map_manager* manager = map_manager::instance();
  manager->bullet_max_count = manager->cur_bullet_count = stats.bulletCount();
  prefab_gun* gun = prefab_gun::instance();
  if (!gun) return;
  // A sight the gun already has is used as it is. sight_ then stays empty, so the destructor
  // destroys only a node made here.
  if (!gun->sight) {
    sight_ = kiosa::Handle<kiosa::SceneObject>(kiosa::SceneObject::create("sight", &manager->gameObject()));
    gun->sight = sight_;
  }
  gun->onCannonSkinChange();
}

// Counts time only while the magazine is empty; a single bullet left resets the timer. The
// comparison is strict: with a loading time of 1 s and frames of 0.25 s, the fourth empty frame
// reaches 1.0 and the fifth refills.
void LevelHarness::reload() {
  map_manager* manager = map_manager::instance();
  if (manager->cur_bullet_count > 0) {
    reloadTime_ = 0;
    return;
  }
  reloadTime_ += kiosa::Player::current().time().deltaTime;
  if (reloadTime_ > config_game::instance().bullet_loading_time) {
    reloadTime_ = 0;
    manager->cur_bullet_count = manager->bullet_max_count;
  }
}

void LevelHarness::aim() {
  prefab_gun* gun = prefab_gun::instance();
  const prefab_map* map = prefab_map::instance();
  kiosa::SceneObject* sight = gun ? gun->sight.get() : nullptr;
  if (!sight || !map) return;
  // The press is sent once and then held: later calls only move the sight, and the release comes
  // in the destructor.
  if (!holding_) {
    holding_ = true;
    kiosa::ui::PointerInput::get().push({.kind = kiosa::ui::InputEvent::Kind::PointerDown, .pointerId = kiosa::ui::kMouseLeftId});
  }
  // Done before the search for a target, so an empty gun reloads even while there is nothing to
  // aim at.
  reload();
  const kiosa::Vec3 from = gun->gameObject().transform().position();
  std::optional<kiosa::Vec3> best;
  float bestDistance = 0;
  for (const prefab_human* body : LivingEnemiesOfCurrentWave(*map)) {
    const kiosa::Vec3 at = body->gameObject().transform().position() + kiosa::Vec3{0, kBodyAim, 0};
    const float d = kiosa::Vec3::distance(from, at);
    // Distance is measured from the gun to the raised aim point. At equal distances the enemy
    // found first is kept.
    if (!best || d < bestDistance) {
      best = at;
      bestDistance = d;
    }
  }
  // The box is a target only when the current wave has no living enemy. With neither, the sight
  // stays where it was.
  if (!best)
    if (const prefab_rewaradBox* box = ShownRewardBox(*map))
      best = box->gameObject().transform().position() + kiosa::Vec3{0, kBoxAim, 0};
  if (best) sight->transform().setPosition(*best);
}

void LevelHarness::subscribe(bool on) {
  if (on == subscribed_) return;
  Zun::IEventCommon* events = Zun::zun::events();
  if (!events) return;
  // Set only once the event manager is there, so a call made without it changes nothing and can be
  // repeated.
  subscribed_ = on;
  // Both handlers are built anew on each call; Off relies on the same object and method denoting
  // the handler given to On.
  auto turn = Zun::TEventHandler::Bind(this, &LevelHarness::onTurn);
  auto over = Zun::TEventHandler::Bind(this, &LevelHarness::onFloorOver);
  if (on) {
    events->On(message_key::change_floor_update_cannon, turn);
    events->On(message_key::cur_floor_over, over);
  } else {
    events->Off(message_key::change_floor_update_cannon, turn);
    events->Off(message_key::cur_floor_over, over);
  }
}

std::string LevelHarness::at() const { return " frame " + std::to_string(frame_); }

void LevelHarness::onTurn(Zun::TEventArgs& e) {
  const prefab_map* map = prefab_map::instance();
  if (!map) return;
  // The event carries the camera point turned to, not a wave, so the wave is found by comparing
  // that handle with each camera_pos.
  const kiosa::Handle<kiosa::SceneObject> point = e.GetOneData().as<kiosa::Handle<kiosa::SceneObject>>();
  for (const pos_info* wave : WavesOf(*map))
    if (wave->camera_pos == point) say_("level-demo wave " + std::to_string(wave->id) + " turn" + at());
}

void LevelHarness::onFloorOver(Zun::TEventArgs& e) { say_("level-demo wave " + std::to_string(e.OneData<int>()) + " over" + at()); }

// The frame is counted before the early returns, so the numbers in the lines match the calls made,
// including those before the map appears.
bool LevelHarness::frame() {
  ++frame_;
  if (result_ != Result::None) return true;
  const prefab_map* map = prefab_map::instance();
  const map_manager* manager = map_manager::instance();
  if (!map || !manager) return false;
  const std::vector<pos_info*> waves = WavesOf(*map);
  if (!announced_) {
    announced_ = true;
    const std::string& prefabId = map->PrefabId();
    // "prefab_map12" is reported as map 12; an id without the prefix is reported whole.
    const std::string mapId = prefabId.starts_with(kMapPrefix) ? prefabId.substr(std::string(kMapPrefix).size()) : prefabId;
    say_("level-demo level " + std::to_string(level_) + " map " + mapId + " waves " + std::to_string(map->waveCount));
    // Sized once, from the waves found in this first frame. The loop below pairs both lists by
    // index and stops at the shorter one.
    waves_.assign(waves.size(), Wave{});
  }
  for (size_t i = 0; i < waves.size() && i < waves_.size(); ++i) {
    const pos_info& wave = *waves[i];
    // A wave is reported in the first frame in which its crowd is seen, so the count and hit
    // points are those of that moment. Inactive children are left out.
    if (waves_[i].spawned || !wave.bCreateRole) continue;
    waves_[i].spawned = true;
    int count = 0;
    double hp = 0;
    if (const kiosa::SceneObject* spawn = wave.create_pos.get())
      for (int c = 0; c < spawn->childCount(); ++c)
        if (const auto* enemy = spawn->child(c)->getComponent<prefab_player>(); enemy && spawn->child(c)->activeSelf()) {
          ++count;
          if (const prefab_human* body = enemy->human.get()) hp += body->hp;
        }
    say_("level-demo wave " + std::to_string(wave.id) + " spawned " + std::to_string(count) + " hp " +
         std::to_string(static_cast<long long>(hp)));
  }
  const pos_reword* reward = map->pos_reword.get();
  if (!boxShown_ && reward && reward->bShow) {
    boxShown_ = true;
    say_("level-demo box shown" + at());
  }
  const bool running = manager->bGameing;
  // The result is taken when bGameing falls from true to false. It is also false before play
  // begins, so without wasRunning_ the first frames would count as a loss. A dead reward box means
  // a win; anything else, a missing box included, is a loss.
  if (wasRunning_ && !running) {
    result_ = reward && reward->IsDie() ? Result::Win : Result::Loss;
    const int kills = config_anhievement::instance().kill_enemy_count - kills_;
    say_(std::string("level-demo result ") + (result_ == Result::Win ? "win" : "loss") + at() + " kills " +
         std::to_string(kills));
  }
  wasRunning_ = running;
  // Comes after the result check, so the sight is left alone once the level has ended.
  if (aim_ && running && result_ == Result::None) aim();
  return result_ != Result::None;
}
