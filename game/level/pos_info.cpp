/*
 * Runs one wave from spawn to its end, driven by the enable callback, the frame and fixed updates,
 * and the cur_floor_over event. Enabling starts a delayed createEnemy(); update() then forms the
 * crowd up and looks for its end, while fixedUpdate() advances the walk once onStartMove() has set
 * bMove. Waves form a chain: an emptied wave raises cur_floor_over with its id, and the wave with
 * the next id takes over in onFloorOver(). bOver and bCreateRole gate both updates through
 * running().
 */
#include "game/level/pos_info.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/prefab/i_prefab_common.h"
#include "engine/core/player.h"
#include "game/level/map_manager.h"
#include "game/level/player_info.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_player.h"
#include "game/state/config_game.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "ui/extensions/kiosa_extension.h"

namespace {

constexpr float kSpawnStagger = 0.2f;
constexpr float kEmptinessCheck = 0.5f;
constexpr float kFirstWalkDelay = 0.1f;
constexpr float kTurnDelay = 1.2f;
// Compared with a squared distance, so it stands for 0.00001 units.
constexpr float kArrived = 1e-10f;
constexpr int kBodyCount = 5;
constexpr const char* kEnemyTemplate = "prefab_player";
constexpr int kBossEveryEndless = 3;

// Built the same way for On and Off, so that Off names the handler that On registered.
Zun::TEventHandler FloorOverHandler(pos_info* wave) { return Zun::TEventHandler::Bind(wave, &pos_info::onFloorOver); }

// Lands exactly on the target when it is within one step, so the walk cannot overshoot: over a
// distance of 1 with step 0.3 it reaches 0.3, 0.6, 0.9 and then 1. The zero test keeps the
// division valid.
kiosa::Vec3 MoveTowards(kiosa::Vec3 from, kiosa::Vec3 to, float step) {
  const kiosa::Vec3 d = to - from;
  const float length = d.length();
  if (length <= step || length == 0) return to;
  return from + d / length * step;
}

}  // namespace

// Crowds of 2, 3 and 4 stand in a single row with fixed places; other sizes fill rows of rowWidth,
// each row one unit further back in z.
kiosa::Vec3 pos_info::SlotOf(int index, int count, int rowWidth) {
  switch (count) {
    case 2:
      return index == 0 ? kiosa::Vec3{1, 0, 0} : kiosa::Vec3{-1, 0, 0};
    case 3: {
      static constexpr kiosa::Vec3 kSlots[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 0}};
      return kSlots[std::clamp(index, 0, 2)];
    }
    case 4: {
      static constexpr kiosa::Vec3 kSlots[] = {{1, 0, 0}, {-1, 0, 0}, {2, 0, 0}, {0, 0, 0}};
      return kSlots[std::clamp(index, 0, 3)];
    }
    default: {
      const int s = std::max(rowWidth, 1);
      int c = index % s;
      // Columns past the middle wrap to the negative side, which fills a row from the centre. With
      // width 5 the columns run 0, 1, 2, -1, -2, so index 7 stands at x 2, z -1.
      if (c > s / 2) c = s / 2 - c;
      return {static_cast<float>(c), 0, -static_cast<float>(index / s)};
    }
  }
}

// The handle is tested before the raw transform is read, because the raw pointers are valid only
// while the enemy lives. Inactive enemies are skipped but stay listed. f must not change crowd_,
// since the loop holds a reference into it.
template <class F>
void pos_info::forEachEnemy(F&& f) {
  const kiosa::SceneObject* spawn = create_pos.get();
  if (!spawn) return;
  const kiosa::Transform* spawnTransform = &spawn->transform();
  for (size_t i = 0; i < crowd_.size();) {
    const Member& m = crowd_[i];
    prefab_player* enemy = m.enemy.get();
    if (!enemy || m.transform->parent() != spawnTransform) {
      // The next entry slides into place i, so i is not advanced.
      crowd_.erase(crowd_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (m.object->activeSelf() && !m.object->destroyRequested()) f(*enemy, *m.transform);
    ++i;
  }
}

int pos_info::enemyCount() {
  int n = 0;
  forEachEnemy([&](prefab_player&, kiosa::Transform&) { ++n; });
  return n;
}

kiosa::Vec3 pos_info::ToSpawnSpace(kiosa::Vec3 world) const {
  const kiosa::SceneObject* spawn = create_pos.get();
  return spawn ? spawn->transform().inverseTransformPoint(world) : world;
}

// On an endless level only multiples of 3 have a boss: iMaxLevel 6 does, 7 does not.
bool pos_info::HasBoss(int boss_hp, int iMaxLevel) {
  return boss_hp >= 1 && (iMaxLevel <= 0 || iMaxLevel % kBossEveryEndless == 0);
}

// The factor grows with the distance beyond max_level_xlsx. With a rate of 0.5, max_level_xlsx 30
// and iMaxLevel 33 it is 1.5, so boss_hp 100 gives 150. A zero or negative product ends as 1.
long long pos_info::BossHp(int boss_hp, int iMaxLevel) {
  const config_game& tuning = config_game::instance();
  const float factor = iMaxLevel > 0 ? tuning.rate_max_level * (static_cast<float>(iMaxLevel) - tuning.max_level_xlsx) : 1.0f;
  const auto hp = static_cast<long long>(factor * static_cast<float>(boss_hp));
  return std::max(hp, 1LL);
}

// Clears the children of both points before anything spawns there, then copies the walk points.
// The path component is kept paused because moveTowards() walks the copied points itself.
void pos_info::ZunAwake() {
  for (const auto& node : {create_pos, camera_pos})
    if (kiosa::SceneObject* go = node.get()) Zun::KiosaExtension::DestroyAllChildren(*go);
  if (kiosa::SceneObject* spawn = create_pos.get())
    if (auto* p = spawn->getComponent<kiosa::WaypointPath>()) path = kiosa::Handle<kiosa::WaypointPath>(p);
  fullWps.clear();
  fullWps.push_back(gameObject().transform().position());
  if (kiosa::WaypointPath* p = path.get()) {
    p->autoKill = false;
    p->paused = true;
    fullWps.insert(fullWps.end(), p->wps.begin(), p->wps.end());
  }
}

// Wave 1 spawns at once and wave 3 after 0.4 s. Only wave 1 starts its turn here; the others wait
// for onFloorOver().
void pos_info::ZunOnEnable() {
  curMovePosition = fullWps.empty() ? gameObject().transform().position() : fullWps[0];
  kiosa::Handle<pos_info> self(this);
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (self) self->createEnemy();
      },
      static_cast<float>(id - 1) * kSpawnStagger));
  if (id == 1) onStartSub(true);
  interval_time = 0;
  subscribe(true);
}

// Puts the walk state back to its start so that the next showing begins afresh, and stops the
// routines so that a delayed spawn or walk cannot fire on a hidden wave.
void pos_info::ZunOnDisable() {
  bMove = bMoving = bOver = bCreateRole = false;
  interval_time = 0;
  moveIndex = 1;
  curMoveOffectVector3 = {};
  stopAllRoutines();
  subscribe(false);
}

void pos_info::ZunOnDestroy() { subscribe(false); }

// subscribed_ keeps the handler from being added or removed twice, as when a disable is followed
// by a destroy. Without an event service the flag stays unchanged.
void pos_info::subscribe(bool on) {
  if (on == subscribed_) return;
  Zun::IEventCommon* events = Zun::zun::events();
  if (!events) return;
  subscribed_ = on;
  if (on)
    events->On(message_key::cur_floor_over, FloorOverHandler(this));
  else
    events->Off(message_key::cur_floor_over, FloorOverHandler(this));
}

void pos_info::createEnemy() {
  fSorttime = 0;
  map_manager* manager = map_manager::instance();
  kiosa::SceneObject* spawn = create_pos.get();
  if (!manager || !manager->levelTable || !spawn) return;
  const Zun::cfg::LevelTable& row = *manager->levelTable;
  const int mat = manager->GetIndexRoleMat();
  const int endless = config_local::instance().iMaxLevel;
  const prefab_map* map = prefab_map::instance();
  kiosa::Random& random = kiosa::Player::current().random();
  // Enemies of an earlier showing that are no longer here go; a pooled one may come back below.
  forEachEnemy([](prefab_player&, kiosa::Transform&) {});
  // The empty walk above has dropped destroyed enemies, so the raw object pointers can be read
  // here. An inactive entry left in the list would make a pooled enemy count twice once it is
  // shown again.
  std::erase_if(crowd_, [](const Member& m) { return !m.object->activeSelf(); });
  auto show = [&](kiosa::Vec3 at, double hp, bool boss) {
    const int body = random.range(1, kBodyCount + 1);
    Zun::IEntity* shown =
        Zun::zun::prefab()->ShowPrefabSync(kEnemyTemplate, spawn, prefab_player::Box(player_info::create(at, body, hp, mat, boss)));
    if (auto* enemy = dynamic_cast<prefab_player*>(shown); enemy && enemy->transform().parent() == &spawn->transform())
      crowd_.push_back({kiosa::Handle<prefab_player>(enemy), &enemy->gameObject(), &enemy->transform()});
  };
  // The boss stands at the spawn point itself, while crowd members start scattered within one unit
  // of it, flattened to the ground.
  if (map && id == map->waveCount && HasBoss(row.boss_hp, endless)) {
    show({}, static_cast<double>(BossHp(row.boss_hp, endless)), true);
  } else if (row.role_count > 0 && row.role_hp.size() >= 2) {
    for (int i = 0; i < row.role_count; ++i) {
      const kiosa::Vec3 p = random.insideUnitSphere();
      const int hp = random.range(row.role_hp[0], row.role_hp[1]);
      show({p.x, 0, p.z}, hp, false);
    }
  }
  // Set even when the row yields no enemies; the emptiness check then ends the wave.
  bCreateRole = true;
}

void pos_info::Soft(float time) {
  const float t = kiosa::clamp01(time);
  const int count = enemyCount();
  const int width = config_game::instance().ISoftCount;
  int index = 0;
  // Slots are numbered over the living crowd at each call, so those behind a fallen enemy move up.
  forEachEnemy([&](prefab_player&, kiosa::Transform& tr) {
    tr.setLocalPosition(kiosa::Vec3::lerp(tr.localPosition(), SlotOf(index++, count, width), t));
  });
}

// Until bCreateRole is set the crowd is empty only because it has not spawned, and must not count
// as beaten.
bool pos_info::running() const {
  const map_manager* manager = map_manager::instance();
  return manager && manager->bGameing && !bOver && bCreateRole;
}

void pos_info::update() {
  if (!running()) return;
  const kiosa::FrameTime& time = kiosa::Player::current().time();
  interval_time += time.deltaTime;
  if (interval_time > kEmptinessCheck) {
    interval_time = 0;
    if (enemyCount() == 0) {
      const prefab_map* map = prefab_map::instance();
      // Only the wave whose turn it is announces its end. A later wave found empty just sets
      // bOver, and onFloorOver() passes the turn on when it arrives.
      if (map && id == map->cur_index_id) Zun::zun::events()->Event(message_key::cur_floor_over, id);
      bOver = true;
      return;
    }
  }
  const config_game& tuning = config_game::instance();
  fSorttime += time.fixedDeltaTime;
  if (fSorttime < tuning.FSoftTime) return Soft(time.fixedDeltaTime);
  if (!bMove) return;
  const float pull = kiosa::clamp01(time.fixedDeltaTime * tuning.FPlayerDis);
  // Once the wave may walk, the formation is drawn in toward the spawn point, by a fraction of the
  // remaining distance each frame.
  forEachEnemy([&](prefab_player&, kiosa::Transform& tr) { tr.setLocalPosition(kiosa::Vec3::lerp(tr.localPosition(), {}, pull)); });
}

void pos_info::fixedUpdate() {
  if (!running() || !bMove || fSorttime < config_game::instance().FSoftTime) return;
  if (!bMoving) {
    bMoving = true;
    forEachEnemy([&](prefab_player& enemy, kiosa::Transform&) { enemy.Play("run", *this); });
  }
  moveTowards();
}

void pos_info::moveTowards() {
  // Index 0 is the start, so a wave without waypoints completes on its first step.
  if (moveIndex >= static_cast<int>(fullWps.size())) return onMoveComplete();
  const kiosa::Vec3 target = fullWps[static_cast<size_t>(moveIndex)];
  const float step = config_game::instance().move_speed * kiosa::Player::current().time().fixedDeltaTime;
  curMovePosition = MoveTowards(curMovePosition, target, step);
  if ((curMovePosition - target).sqrLength() < kArrived) ++moveIndex;
  // The enemies' transforms are not moved here; the offset is kept for readers of GetMoveOffect().
  curMoveOffectVector3 = curMovePosition - (fullWps.empty() ? kiosa::Vec3{} : fullWps[0]);
}

void pos_info::onMoveComplete() {
  // An empty crowd at the end of the path is no loss: update() still has to notice it and end the
  // wave.
  if (enemyCount() == 0) return;
  bOver = true;
  Zun::zun::events()->Event(message_key::fail_battle_over);
}

// The first wave has the gun jump to its point and walks after 0.1 s. A later one waits 1.2 s
// before the gun glides over, so its walk starts after about 1.3 s.
void pos_info::onStartSub(bool bFirst) {
  kiosa::Handle<pos_info> self(this);
  auto walk = [self] {
    if (self) self->onStartMove();
  };
  if (bFirst) {
    Zun::zun::events()->Event(message_key::change_floor_update_cannon, Zun::Payload(camera_pos), Zun::Payload(true));
    startRoutine(Zun::Loom::DelayTimeCoroutine(walk, kFirstWalkDelay));
    return;
  }
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self, walk] {
        if (!self) return;
        Zun::zun::events()->Event(message_key::change_floor_update_cannon, Zun::Payload(self->camera_pos), Zun::Payload(false));
        self->startRoutine(Zun::Loom::DelayTimeCoroutine(walk, kFirstWalkDelay));
      },
      kTurnDelay));
}

void pos_info::onFloorOver(Zun::TEventArgs& e) {
  const int finished = e.OneData<int>();
  if (id != finished + 1) return;
  if (prefab_map* map = prefab_map::instance()) map->cur_index_id = id;
  // A wave that was already over hands the turn straight on: with wave 2 empty, the end of wave 1
  // leads to wave 3.
  if (bOver)
    Zun::zun::events()->Event(message_key::cur_floor_over, id);
  else
    onStartSub(false);
}
