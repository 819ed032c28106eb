// The level world's rules that need no scene: formation slots, bosses and the box's looks.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/content/level_content_check.h"
#include "game/level/map_manager.h"
#include "game/level/prefab_gun.h"
#include "game/level/pos_info.h"
#include "game/level/prefab_rewaradBox.h"
#include "kernel/manager/zun.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// Feeds hand-worked inputs to the level's static functions and to the content check, and compares
// the results with expected values. The formation, boss and box tests call one function for each
// row of a table. The later tests share LevelWorldCheck, which starts from two sound map
// templates; a test damages one piece, calls Faults() and looks at the list that comes back, so an
// extra fault fails it as much as an absent one. config_game keeps what it has read, so a changed
// settings text needs Clear() before the next Faults().
TEST(LevelFormation, ACrowdOfSevenFormsRowsOfFiveColumns) {
  std::vector<kiosa::Vec3> slots;
  // Columns fill from the middle to the positive side and then to the negative: 0, 1, 2, -1, -2.
  // Index 5 is past the five columns, so it starts the next row at z -1, and index 6 takes column
  // 1 there.
  for (int i = 0; i < 7; ++i) slots.push_back(pos_info::SlotOf(i, 7, 5));
  const std::vector<kiosa::Vec3> expected{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {0, 0, -1}, {1, 0, -1}};
  EXPECT_EQ(slots, expected);
}

TEST(LevelFormation, SmallCrowdsHaveTheirOwnSlots) {
  struct Case {
    int count;
    std::vector<kiosa::Vec3> slots;
  };
  // These crowds break the usual column order: three put their last member in the middle, and four
  // use 1, -1, 2, 0. Each list must hold `count` slots, because the loop indexes it unchecked.
  const Case cases[] = {
      {2, {{1, 0, 0}, {-1, 0, 0}}},
      {3, {{1, 0, 0}, {-1, 0, 0}, {0, 0, 0}}},
      {4, {{1, 0, 0}, {-1, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
      {1, {{0, 0, 0}}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(pos_info::SlotOf(i, c.count, 5), c.slots[static_cast<size_t>(i)]) << c.count << " " << i;
}

TEST(LevelFormation, ARowWidthBelowOneStandsInOneColumn) {
  // Width 0 counts as one column, so index 3 lands in row 3 at z -3; using the width as given
  // would divide by zero.
  EXPECT_EQ(pos_info::SlotOf(3, 6, 0), (kiosa::Vec3{0, 0, -3}));
}

class Bosses : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SettingsAssets()["config/config_game"] = "{}";  // the default tuning
  }
};

TEST_F(Bosses, TableAndEndlessLevels) {
  struct Case {
    int boss_hp, iMaxLevel;
    bool boss;
    long long hp;
  };
  // The endless factor is 0.025 for each level past 50: level 51 gives 0.025 x 1 x 200 = 5, and
  // level 48 gives 0.025 x -2, which is raised to 1. Level 0 selects the table's own value.
  const Case cases[] = {
      {200, 0, true, 200},   // a table level, whatever its number
      {200, 54, true, 20},   // (0.025 x 4) x 200
      {200, 51, true, 5},
      {200, 56, false, 0},   // not a multiple of 3: an ordinary crowd
      {0, 0, false, 0},
      {200, 21, true, 1},    // the endless factor is negative below max_level_xlsx: still killable
      {200, 48, true, 1},
      {3, 51, true, 1},      // 0.075 cut toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pos_info::HasBoss(c.boss_hp, c.iMaxLevel), c.boss) << c.boss_hp << " " << c.iMaxLevel;
    if (c.boss) {
      EXPECT_EQ(pos_info::BossHp(c.boss_hp, c.iMaxLevel), c.hp) << c.boss_hp << " " << c.iMaxLevel;
    }
  }
}

TEST(RewardBoxLook, TheSpecialLookNeedsARewardGunNotOwned) {
  struct Case {
    int reward_cannon;
    const char* owned;
    bool special;
  };
  // Owned ids are matched whole: gun 2 is not owned in "1,5,12," although "2," occurs inside
  // "12,", and gun 1 is not owned in "11,". A reward of 0 means no gun, so even an empty list
  // gives no special look.
  const Case cases[] = {
      {0, "1,", false}, {0, "", false}, {1, "1,5,12,", false}, {5, "1,5,12,", false},
      {12, "1,5,12,", false}, {2, "1,5,12,", true}, {11, "1,", true}, {1, "11,", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(prefab_rewaradBox::SpecialLook(c.reward_cannon, c.owned), c.special) << c.reward_cannon << " in " << c.owned;
}

class LevelWorldCheck : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SettingsAssets()["config/config_game"] = R"({"floor_count":2})";
    Files().Write("tbprefab", R"([{"id":"prefab_map1","path":"maps/one"},{"id":"prefab_map2","path":"maps/two"}])");
  }
  // A null manager or gun leaves out its checks. The tables are built anew on each call, and a
  // template absent from the map gives nullopt, which is reported differently from text that is
  // not JSON.
  std::vector<std::string> Faults(const map_manager* manager = nullptr, const kiosa::SceneObject* gun = nullptr) {
    Zun::cfg::Tables tables(Files().Loader());
    return CheckLevelWorld(tables, config_game::instance(), [this](const std::string& path) -> std::optional<std::string> {
      auto it = templates.find(path);
      if (it == templates.end()) return std::nullopt;
      return it->second;
    }, manager, gun);
  }
  /// A map template with wave points of these ids and `rewards` reward points.
  static std::string Map(const std::vector<int>& waves, int rewards) {
    std::string children;
    for (int id : waves) children += std::string(children.empty() ? "" : ",") + R"({"name":"w","components":[{"type":"pos_info","props":{"id":)" + std::to_string(id) + "}}]}";
    for (int i = 0; i < rewards; ++i) children += std::string(children.empty() ? "" : ",") + R"({"name":"r","components":[{"type":"pos_reword"}]})";
    return R"({"root":{"name":"map","components":[{"type":"prefab_map"}],"children":[)" + children + "]}}";
  }
  // The first map lists its waves as 2, 1: their order in the tree does not matter, only that the
  // ids cover 1..n.
  std::map<std::string, std::string> templates{{"maps/one", Map({2, 1}, 1)}, {"maps/two", Map({1}, 1)}};
};

TEST_F(LevelWorldCheck, MapsNeedWavesNumberedFromOneAndOneRewardPoint) {
  EXPECT_EQ(Faults(), std::vector<std::string>{});
  struct Case {
    std::string text;
    const char* fault;
  };
  const Case cases[] = {
      {Map({1, 3}, 1), "maps/two.prefab.json row - (id prefab_map2): the wave points must be numbered 1..n, n at least 1"},
      {Map({}, 1), "maps/two.prefab.json row - (id prefab_map2): the wave points must be numbered 1..n, n at least 1"},
      {Map({1}, 0), "maps/two.prefab.json row - (id prefab_map2): the map must hold one reward point, not 0"},
      {Map({1}, 2), "maps/two.prefab.json row - (id prefab_map2): the map must hold one reward point, not 2"},
      {"{not json", nullptr},
  };
  for (const Case& c : cases) {
    templates["maps/two"] = c.text;
    const std::vector<std::string> faults = Faults();
    // Text that is not JSON must not raise wave and reward faults as well. The assertion also
    // guards faults[0] below.
    ASSERT_EQ(faults.size(), 1u) << c.text;
    if (c.fault)
      EXPECT_EQ(faults[0], c.fault);
    else
      EXPECT_NE(faults[0].find("maps/two.prefab.json row - (id prefab_map2): the template is not JSON"), std::string::npos) << faults[0];
  }
  templates.erase("maps/two");
  EXPECT_EQ(Faults(), std::vector<std::string>{"maps/two.prefab.json row - (id prefab_map2): the template cannot be read"});
  SettingsAssets()["config/config_game"] = R"({"floor_count":3})";
  // Drops the tuning already read; without this the check would still use floor_count 2 and not
  // look for prefab_map3.
  config_game::Clear();
  templates["maps/two"] = Map({1}, 1);
  EXPECT_EQ(Faults(), std::vector<std::string>{"config/table/tbprefab.json row - (id prefab_map3): the map template has no row"});
}

TEST_F(LevelWorldCheck, TheManagerNeedsSevenCrowdColoursAndMatchingBackdrops) {
  Zun::zun::SetbInitComplete(true);
  map_manager& manager = *kiosa::SceneObject::create("map_manager")->addComponent<map_manager>();
  manager.List_role_mat.assign(7, kiosa::Color::white());
  manager.List_cube_color.assign(2, kiosa::Color::white());
  manager.List_skybox_color.assign(2, kiosa::Color::white());
  manager.List_skybox_mat.assign(2, "");
  EXPECT_EQ(Faults(&manager), std::vector<std::string>{});
  // Two kinds of damage at once show that the first fault does not end the check: 6 colours, and
  // backdrop lists of lengths 2, 2 and 1.
  manager.List_role_mat.pop_back();
  manager.List_skybox_mat.pop_back();
  EXPECT_EQ(Faults(&manager),
            (std::vector<std::string>{
                "scenes/game.scene.json row - (id map_manager): List_role_mat must hold 7 colours (6 crowds and the dead), not 6",
                "scenes/game.scene.json row - (id map_manager): List_cube_color, List_skybox_color and List_skybox_mat must have one length above 0"}));
  manager.List_cube_color.clear();
  manager.List_skybox_color.clear();
  manager.List_skybox_mat.clear();
  // The three lists now agree at length 0, so only the "above 0" half of the rule fails. The other
  // fault is the colour list, still at 6.
  EXPECT_EQ(Faults(&manager).size(), 2u) << "no backdrop at all is a fault too";
}

TEST_F(LevelWorldCheck, TheGunNeedsModelsOneToNineWithMuzzleAndPowerText) {
  kiosa::SceneObject& gun = *kiosa::SceneObject::create("prefab_gun");
  for (int n = 1; n <= 9; ++n) {
    if (n == 7) continue;
    kiosa::SceneObject& model = *kiosa::SceneObject::create(prefab_gun::ModelName(n), &gun);
    // Creation order decides the child index, so the muzzle must come before the power text.
    kiosa::SceneObject::create("muzzle", &model);
    if (n != 4) kiosa::SceneObject::create("power", &model);
  }
  EXPECT_EQ(Faults(nullptr, &gun),
            (std::vector<std::string>{
                "scenes/game.scene.json row - (id prefab_gun): the gun model \"gun004\" needs a muzzle (child 0) and a power text (child 1)",
                "scenes/game.scene.json row - (id prefab_gun): the gun model \"gun007\" is missing"}));
}

}  // namespace
}  // namespace game_test
