/*
 * Builds a steady load from the normal level and counts what the gun does to it. start() must
 * succeed before step() is called: it shows the level, waits for the first wave, makes its members
 * practically unkillable and begins tracking bullets. Each step() then fires at most one volley
 * and advances the player by one frame, while prefab events keep flying_ equal to the bullets
 * shown. hits() works backwards from the hit points lost, and the destructor gives back the pool
 * capacity.
 */
#include "game/level/level_bench.h"

#include <memory>

#include "content/config/level_table.h"
#include "content/events/prefab_event_args.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/core/player.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/prefab_bullet.h"
#include "game/level/prefab_gun.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_player.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "kernel/manager/zun.h"

namespace {

constexpr double kEndlessHp = 1e15;
constexpr int kAmmo = 1 << 30;
// At 0.02 s a frame, 600 frames give the wave 12 s of game time to spawn.
constexpr int kSpawnFrameLimit = 600;
// The walk leads this many times the wave's distance from the gun away from it: longer than any run.
constexpr float kPathStretch = 1000;
constexpr float kBodyAim = 1.0f;
// Room in the template instance pool beyond the wave: bullets, volleys' flashes and hits' sparks.
constexpr int kPoolRoomPerBullet = 8;
constexpr const char* kBulletTemplate = "prefab_bullet";
// trackBullets builds new lambdas on each call, so the owner and these keys are what identify a
// handler when it is removed.
constexpr const char* kShownKey = "bench_bullet_shown";
constexpr const char* kHiddenKey = "bench_bullet_hidden";

}  // namespace

LevelBench::LevelBench(int enemies, int bullets, uint64_t seed) : enemies_(enemies), bullets_(bullets), random_(seed) {}

// The handlers capture this, so they are removed first. A poolCapacity_ of -1 means start() never
// reached the resizing and there is nothing to restore.
LevelBench::~LevelBench() {
  trackBullets(false);
  kiosa::destroy(sight_.get());
  if (Zun::IPrefabCommon* prefabs = Zun::zun::prefab(); prefabs && poolCapacity_ >= 0) prefabs->SetinsPool_Capacity(poolCapacity_);
}

bool LevelBench::start() {
  config_local& local = config_local::instance();
  local.bFirst_entry = false;
  local.cur_level = 1;
  local.iMaxLevel = 0;
  map_manager* manager = map_manager::instance();
  if (!manager || !manager->create_level(true)) return false;
  // Must follow create_level, which assigns levelTable itself, and precede the frames stepped
  // below, so that the wave spawns from this row with enemies_ members.
  manager->levelTable = std::make_shared<Zun::cfg::LevelTable>(1, "bench", false, 0, 0, enemies_, std::vector<int32_t>{1, 2}, "1", 0);
  kiosa::Player& player = kiosa::Player::current();
  pos_info* first = nullptr;
  std::vector<pos_info*> waves;
  // Steps until wave 1 has created its crowd. waves is refilled each frame, so after the loop it
  // holds the waves of the last frame, which are used to switch the others off.
  for (int i = 0; i < kSpawnFrameLimit && !first; ++i) {
    player.step(kStep);
    waves.clear();
    if (const prefab_map* map = prefab_map::instance()) map->gameObject().getComponentsInChildren<pos_info>(waves, false);
    for (pos_info* wave : waves)
      if (wave->id == 1 && wave->bCreateRole) first = wave;
  }
  if (!first || first->fullWps.size() < 2) return false;
  // One wave under load: the later waves are switched off before their crowds spawn (0.2 s apart).
  for (pos_info* wave : waves)
    if (wave != first) wave->gameObject().setActive(false);
  // Away from the gun, so the crowd stays in range and never reaches the path's end.
  const kiosa::SceneObject* eye = first->camera_pos.get();
  // Copied, because assign() below replaces the path this point is read from.
  const kiosa::Vec3 start = first->fullWps.front();
  const kiosa::Vec3 away = eye ? start - eye->transform().position() : kiosa::Vec3{0, 0, 1};
  // Height is left out of the direction, so the path stays level. With the camera point at (0, 0,
  // 0) and the start at (0, 2, 10), the second point is (0, 2, 10010).
  first->fullWps.assign({start, start + kiosa::Vec3{away.x, 0, away.z} * kPathStretch});
  if (kiosa::SceneObject* spawn = first->create_pos.get())
    for (int c = 0; c < spawn->childCount(); ++c)
      if (const auto* enemy = spawn->child(c)->getComponent<prefab_player>())
        if (prefab_human* body = enemy->human.get()) {
          body->hp = kEndlessHp;
          // crowd_ and startHp_ grow together: hits() pairs them by index.
          crowd_.emplace_back(body);
          startHp_.push_back(kEndlessHp);
        }
  config_grid_info::instance().initData();
  // The wave's `enemies` members can outnumber the instance pool's capacity; a pool over its
  // capacity destroys each instance given back, so every bullet and effect would be instantiated
  // anew. The pool is sized to the scene while measuring.
  if (Zun::IPrefabCommon* prefabs = Zun::zun::prefab()) {
    poolCapacity_ = prefabs->insPool_Capacity();
    // For 100 enemies and 50 bullets this adds 100 + 8 * 50 = 500 places to the old capacity.
    prefabs->SetinsPool_Capacity(poolCapacity_ + enemies_ + kPoolRoomPerBullet * bullets_);
  }
  manager->bullet_max_count = manager->cur_bullet_count = kAmmo;
  prefab_gun* gun = prefab_gun::instance();
  // fireWhenShort draws an index into crowd_, so an empty crowd has to fail here. The pool is
  // already enlarged by now; the destructor restores it on this path too.
  if (!gun || crowd_.empty()) return false;
  sight_ = kiosa::Handle<kiosa::SceneObject>(kiosa::SceneObject::create("bench_sight", &manager->gameObject()));
  gun->sight = sight_;
  trackBullets(true);
  return true;
}

void LevelBench::trackBullets(bool on) {
  Zun::IPrefabCommon* prefabs = Zun::zun::prefab();
  // Asking for the current state does nothing, so handlers are not added twice and the destructor
  // may call this even when start() failed.
  if (!prefabs || on == tracking_) return;
  tracking_ = on;
  auto shown = Zun::EventHandler<Zun::ShowPrefabSuccessEventArgs>::Keyed(this, kShownKey, [this](Zun::ShowPrefabSuccessEventArgs& e) {
    if (const Zun::IEntity* entity = e.Entity(); entity && entity->PrefabId() == kBulletTemplate) flying_.insert(entity->Id());
  });
  auto hidden = Zun::EventHandler<Zun::HidePrefabCompleteEventArgs>::Keyed(this, kHiddenKey, [this](Zun::HidePrefabCompleteEventArgs& e) {
    if (e.PrefabId() == kBulletTemplate) flying_.erase(e.EntityId());
  });
  if (!on) {
    prefabs->RemoveShowPrefabEntitySuccess(shown);
    prefabs->RemoveHidePrefabEntityComplete(hidden);
    flying_.clear();
    return;
  }
  prefabs->AddShowPrefabEntitySuccess(shown);
  prefabs->AddHidePrefabEntityComplete(hidden);
  // The bullets already flying.
  const map_manager* manager = map_manager::instance();
  // Bullets shown before the handlers were added raised no event here, so they are gathered once
  // from the scene. flying_ is a set, so an id met twice still counts once.
  if (const kiosa::SceneObject* content = manager ? manager->bullet_content.get() : nullptr)
    for (int c = 0; c < content->childCount(); ++c)
      if (const auto* bullet = content->child(c)->getComponent<prefab_bullet>(); bullet && bullet->Visible())
        flying_.insert(bullet->Id());
}

int LevelBench::bulletsInFlight() const { return static_cast<int>(flying_.size()); }

void LevelBench::fireWhenShort() {
  prefab_gun* gun = prefab_gun::instance();
  kiosa::SceneObject* sight = sight_.get();
  // One volley per call: from zero, the count climbs to bullets_ over several steps, and the last
  // volley may carry it beyond.
  if (!gun || !sight || bulletsInFlight() >= bullets_) return;
  // A member that no longer exists yields null; the sight then keeps its last place and the gun
  // still fires.
  const prefab_human* target = crowd_[static_cast<size_t>(random_.range(0, static_cast<int>(crowd_.size())))].get();
  if (target) sight->transform().setPosition(target->gameObject().transform().position() + kiosa::Vec3{0, kBodyAim, 0});
  gun->shootBullet();
}

void LevelBench::step() {
  fireWhenShort();
  kiosa::Player::current().step(kStep);
}

long long LevelBench::hits() const {
  const double power = config_grid_info::instance().fowerValue();
  if (power <= 0) return 0;
  double dealt = 0;
  for (size_t i = 0; i < crowd_.size(); ++i)
    if (const prefab_human* body = crowd_[i].get()) dealt += startHp_[i] - body->hp;
  // Adding 0.5 rounds to the nearest whole hit: 7.5 dealt at a power of 2.5 gives 3.5, cut to 3.
  // Members that are gone drop out of the sum.
  return static_cast<long long>(dealt / power + 0.5);
}
