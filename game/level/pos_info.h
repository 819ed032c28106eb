#pragma once
// A wave point of a level map. When the map shows, it spawns its crowd (0.2 s later per earlier
// wave), forms it up and waits; on its turn it sends the gun to its camera point and walks the
// crowd along its path. Its crowd shot empty ends the wave; a crowd at the end of the path loses
// the level. On the last wave of some levels one boss replaces the crowd.

#include <cstdint>
#include <vector>

#include "engine/anim/waypoint_path.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "ui/node/base_node.h"

class prefab_player;

class pos_info : public Zun::BaseNode {
 public:
  /// Wave number, 1 to the map's wave count.
  int id = 1;
  /// Spawn point: parent of the crowd; carries the path.
  kiosa::Handle<kiosa::SceneObject> create_pos;
  /// Where the gun stands while this wave is fought.
  kiosa::Handle<kiosa::SceneObject> camera_pos;
  kiosa::Handle<kiosa::WaypointPath> path;
  /// Accumulator of the emptiness check.
  float interval_time = 0;
  bool bOver = false;
  bool bCreateRole = false;
  /// Time spent forming up.
  float fSorttime = 0;
  /// The wave point's own world position, then the path's waypoints.
  std::vector<kiosa::Vec3> fullWps;
  /// Next walk point.
  int moveIndex = 1;
  /// The wave has its turn and may walk.
  bool bMove = false;
  /// The walk animation has been started.
  bool bMoving = false;
  kiosa::Vec3 curMovePosition;
  /// How far the crowd has walked: curMovePosition - fullWps[0].
  kiosa::Vec3 curMoveOffectVector3;

  void createEnemy();
  void onStartSub(bool bFirst);
  /// Moves every enemy toward its formation slot by the fraction `time` (clamped to 0..1).
  void Soft(float time);
  void moveTowards();
  void onMoveComplete();
  void onStartMove() { bMove = true; }
  kiosa::Vec3 GetMoveOffect() const { return curMoveOffectVector3; }
  void onFloorOver(Zun::TEventArgs& e);

  /// A world position in the space of the spawn point (the crowd's parent), through the inverse
  /// placement its transform keeps until it, or an object above it, changes.
  kiosa::Vec3 ToSpawnSpace(kiosa::Vec3 world) const;

  /// The formation slot of enemy `index` of `count` with rows `rowWidth` wide.
  static kiosa::Vec3 SlotOf(int index, int count, int rowWidth);
  /// Hit points of the boss of a level (factor 1 on a table level), at least 1.
  static long long BossHp(int boss_hp, int iMaxLevel);
  /// Whether the last wave of the level is a boss.
  static bool HasBoss(int boss_hp, int iMaxLevel);

  void ZunAwake() override;
  void ZunOnEnable() override;
  void ZunOnDisable() override;
  void ZunOnDestroy() override;

 protected:
  void update() override;
  void fixedUpdate() override;
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  bool running() const;
  void subscribe(bool on);
  /// Calls f(enemy, its transform) for each enemy standing under the spawn point, active and not
  /// being destroyed, in the order they were shown (their child order); entries that left the
  /// spawn point are dropped.
  template <class F>
  void forEachEnemy(F&& f);
  int enemyCount();

  /// An enemy shown under the spawn point with its object and transform, which live as long as
  /// the enemy does: a walk reads them without going through the enemy.
  struct Member {
    kiosa::Handle<prefab_player> enemy;
    kiosa::SceneObject* object;
    kiosa::Transform* transform;
  };
  /// The enemies shown under the spawn point, in show order: walking them spares a component
  /// search per child.
  std::vector<Member> crowd_;
  bool subscribed_ = false;
};
