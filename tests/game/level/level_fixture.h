#pragma once
// The game started on its packaged content (as the home-window tests start it), then a level map
// shown by map_manager::create_level with the level's row replaceable before its crowds spawn.
// Enemies are killed through their bodies' damage; the waves and the map are read directly.

#include <memory>
#include <string>
#include <vector>

#include "content/config/level_table.h"
#include "engine/core/scene_object.h"
#include "game/level/level_layers.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/pos_reword.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_player.h"
#include "game/level/prefab_rewaradBox.h"
#include "game/state/config_local.h"
#include "tests/game/home/home_fixture.h"

namespace game_test {

class LevelTest : public HomeTest {
 protected:
  /// The game at home past its tutorial and first visit, so that no level starts by itself.
  node_merge& StartHome() {
    Prepare();
    return HomeTest::StartHome();
  }
  /// The game at home, then the level of these progress values; `row` (when given) replaces the
  /// level's table row before the crowds spawn. Steps until the map runs.
  prefab_map& StartLevel(int cur_level, int iMaxLevel = 0, std::shared_ptr<Zun::cfg::LevelTable> row = nullptr) {
    StartHome();
    config_local& local = config_local::instance();
    local.cur_level = cur_level;
    local.iMaxLevel = iMaxLevel;
    EXPECT_TRUE(map_manager::instance()->create_level(true));
    if (row) map_manager::instance()->levelTable = std::move(row);
    for (int i = 0; i < 10 && !(prefab_map::instance() && map_manager::instance()->bGameing); ++i) Frames(1);
    EXPECT_NE(prefab_map::instance(), nullptr);
    return *prefab_map::instance();
  }
  /// A row of `count` enemies with hit points in [lo, hi) and that boss.
  static std::shared_ptr<Zun::cfg::LevelTable> Row(int id, int count, int lo, int hi, int boss = 0) {
    return std::make_shared<Zun::cfg::LevelTable>(id, "test", false, 100, 0, count, std::vector<int32_t>{lo, hi}, "1", boss);
  }

  static std::vector<pos_info*> Waves() {
    std::vector<pos_info*> waves;
    prefab_map::instance()->gameObject().getComponentsInChildren<pos_info>(waves, false);
    return waves;
  }
  static pos_info& Wave(int id) {
    for (pos_info* w : Waves())
      if (w->id == id) return *w;
    throw std::runtime_error("no wave " + std::to_string(id));
  }
  /// The living enemies of a wave, in formation order.
  static std::vector<prefab_player*> Crowd(const pos_info& wave) {
    std::vector<prefab_player*> out;
    if (kiosa::SceneObject* spawn = wave.create_pos.get())
      for (int i = 0; i < spawn->childCount(); ++i)
        if (auto* enemy = spawn->child(i)->getComponent<prefab_player>(); enemy && spawn->child(i)->activeSelf())
          out.push_back(enemy);
    return out;
  }
  /// Kills a wave's crowd the way bullets do.
  static void KillCrowd(const pos_info& wave) {
    for (prefab_player* enemy : Crowd(wave))
      if (prefab_human* body = enemy->human.get()) body->reduceHp(1000000);
  }
  /// Steps until `done` holds (at most `limit` frames); the frames stepped.
  template <class F>
  int StepUntil(F&& done, int limit = 6000) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  static prefab_rewaradBox& Box() { return *prefab_map::instance()->pos_reword->rewaradBox.get(); }
  /// A solid contact on the box from an object of the named layer.
  static void Touch(prefab_rewaradBox& box, const char* layer) {
    kiosa::Collision c;
    c.layer = kiosa::layers().nameToLayer(layer);
    box.onCollisionEnter(c);
  }
  /// Messages of log records of this type since the start.
  std::vector<std::string> Lines(kiosa::LogType type) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.type == type) out.push_back(l.message);
    return out;
  }
};

}  // namespace game_test
