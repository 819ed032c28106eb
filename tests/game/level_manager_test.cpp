// The level manager: its instance, the three shuffle bags, the block price, and the water node.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_filter.h"
#include "game/level/water_scene.h"
#include "kernel/manager/zun.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// Checks the level manager on a bare scene object, without starting a level. The shuffle bags
// share one pattern: a draw takes an index out of a list, and the list is refilled only once it is
// empty, so the number and order of draws decide what a test can expect. The block price and its
// saved purchase count are checked across a restart. The water node is tested here too, on a small
// tree of meshes built by hand.
class LevelManager : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Zun::zun::SetbInitComplete(true);  // nodes wake at once
  }
  // The scene object owns the component, so the reference holds only until that object is
  // destroyed.
  map_manager& Make() { return *kiosa::SceneObject::create("map_manager")->addComponent<map_manager>(); }
};

TEST_F(LevelManager, TheInstanceIsTheManagerThatWokeUntilItIsDestroyed) {
  EXPECT_EQ(map_manager::instance(), nullptr);
  map_manager& manager = Make();
  EXPECT_EQ(map_manager::instance(), &manager);
  EXPECT_EQ(manager.start_pos, (kiosa::Vec3{-280, -240, 0}));
  EXPECT_FALSE(manager.bGameing || manager.bSaveBlockInfo || manager.bShowInvervalAd || manager.bLoading_bullet);
  kiosa::destroy(&manager.gameObject());
  // Destruction takes effect during the next step, so the instance is looked at only after one.
  player.step(0.02f);
  EXPECT_EQ(map_manager::instance(), nullptr);
}

TEST_F(LevelManager, TheMapBagGivesEveryIdOnceBeforeAnyRepeats) {
  map_manager& manager = Make();
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(manager.GetMap_id());
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(manager.list_map_index.empty());
  const int ninth = manager.GetMap_id();
  EXPECT_GE(ninth, 1);
  EXPECT_LE(ninth, 8);
  // The refill brings eight ids and the ninth draw takes one, which leaves seven.
  EXPECT_EQ(manager.list_map_index.size(), 7u) << "the ninth draw starts a new cycle";
}

TEST_F(LevelManager, ABagIsRefilledOnlyWhenEmpty) {
  SettingsAssets()["config/config_game"] = R"({"floor_count":3})";
  map_manager& manager = Make();
  // Drawing one of three ids leaves two in the bag, which the next two draws must use up.
  manager.GetMap_id();
  // Drops the settings already read, so that the next read sees the new count of 5.
  config_game::Clear();
  SettingsAssets()["config/config_game"] = R"({"floor_count":5})";
  std::set<int> seen;
  seen.insert(manager.GetMap_id());
  seen.insert(manager.GetMap_id());
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int id) { return id <= 3; }));
  // The old bag is now empty, and five draws are one full cycle of the new one. The id 5 must
  // therefore turn up, and it is the largest in the ordered set.
  for (int i = 0; i < 5; ++i) seen.insert(manager.GetMap_id());
  EXPECT_EQ(*seen.rbegin(), 5);
}

TEST_F(LevelManager, TheDeadBodysColourIsNeverDrawnAndBackdropsCoverTheList) {
  map_manager& manager = Make();
  // Seven crowd colours with the last kept for dead bodies leave the indices 0 to 5, while the
  // three backdrops below are drawn in full.
  manager.List_role_mat.assign(7, kiosa::Color::white());
  manager.List_cube_color.assign(3, kiosa::Color::white());
  std::set<int> roles, backdrops;
  // Sixty draws are ten full cycles of six colours and twenty of three backdrops, so the result
  // does not depend on luck.
  for (int i = 0; i < 60; ++i) {
    roles.insert(manager.GetIndexRoleMat());
    backdrops.insert(manager.GetIndexSkybox());
  }
  EXPECT_EQ(roles, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(backdrops, (std::set<int>{0, 1, 2}));
}

TEST_F(LevelManager, TheSeedRepeatsTheDraws) {
  map_manager& manager = Make();
  player.random().setSeed(7);
  std::vector<int> a;
  // Eight draws empty the bag, so both runs begin with a refill. Stopping earlier would leave ids
  // behind, and the second run would start from a different bag.
  for (int i = 0; i < 8; ++i) a.push_back(manager.GetMap_id());
  player.random().setSeed(7);
  std::vector<int> b;
  for (int i = 0; i < 8; ++i) b.push_back(manager.GetMap_id());
  EXPECT_EQ(a, b);
}

TEST_F(LevelManager, AnEmptyRefillIsAnErrorNotAnUnboundedDraw) {
  map_manager& manager = Make();
  // The only colour is the last one and so is left out of the draw, which leaves the refill empty.
  // The draw then returns 0 and logs an error instead of looping.
  manager.List_role_mat.assign(1, kiosa::Color::white());
  EXPECT_EQ(manager.GetIndexRoleMat(), 0);
  EXPECT_FALSE(Lines("map_manager: the crowd colour bag has nothing to draw").empty());
  EXPECT_TRUE(manager.list_role_index.empty());
}

TEST_F(LevelManager, TheBlockPriceRisesByTenPerGoldPurchaseAndIsSaved) {
  map_manager& manager = Make();
  EXPECT_EQ(manager.GetBuyBlockCost(), 100);
  for (int i = 0; i < 3; ++i) manager.BuyBlockCostSucess();
  // Three purchases at 10 each on the base of 100 give 130.
  EXPECT_EQ(manager.GetBuyBlockCost(), 130);
  // What is checked next has to come from the saved data, which shows that the purchase count was
  // written.
  Restart();
  EXPECT_EQ(config_local::instance().buy_count_block, 3);
}

TEST_F(LevelManager, TheWaterNodePaintsEveryMeshUnderIt) {
  kiosa::SceneObject* root = kiosa::SceneObject::create("water");
  kiosa::SceneObject* a = kiosa::SceneObject::create("a", root);
  // Nested under the first mesh and not under the root, so the search has to go deeper than direct
  // children.
  kiosa::SceneObject* b = kiosa::SceneObject::create("b", a);
  auto* ra = a->addComponent<kiosa::render::MeshRenderer>();
  auto* rb = b->addComponent<kiosa::render::MeshRenderer>();
  // Nodes wake at once in this fixture, so on an active root the component would wake before its
  // colours are filled in. Switching the root back on later starts the collecting and painting
  // with colour 0.
  root->setActive(false);
  auto* water = root->addComponent<water_scene>();
  const kiosa::Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
  water->list_mat = {blue, red};
  root->setActive(true);
  EXPECT_EQ(water->list_cube.size(), 2u);
  EXPECT_EQ(ra->color(), blue);
  EXPECT_EQ(rb->color(), blue);
  water->onChangeMat(1);
  EXPECT_EQ(rb->color(), red);
  // Two colours have the indices 0 and 1, so 2 is just past the end: the meshes keep red and the
  // request is logged.
  water->onChangeMat(2);
  EXPECT_EQ(rb->color(), red);
  EXPECT_FALSE(Lines("water_scene: no colour 2").empty());
}

}  // namespace
}  // namespace game_test
