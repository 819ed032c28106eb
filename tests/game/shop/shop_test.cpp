// The skin shop over the packaged content: the pages, ownership, equipping on selection, buying,
// the lock, the video reward and the new-gun pop-up.

#include "game/state/message_key.h"
#include "game/state/skin_ownership.h"
#include "tests/game/shop/shop_fixture.h"

namespace game_test {
namespace {

using SkinShop = ShopTest;

// Ids are kept as text with a comma after each, so "11," contains "1,". With 1 already owned, the
// test buys 11 and then asks for 1, 11 and 12, which shows that neither the append nor the lookup
// mixes them up.
TEST_F(SkinShop, OwnershipIsOfWholeIdsAndABuyAppendsTheIdAndAComma) {
  EXPECT_TRUE(OwnsSkin("1,", 1));
  EXPECT_FALSE(OwnsSkin("1,", 11));
  // A shop of twelve rows, so that row 11 can be bought.
  std::string rows = "[";
  // The comma goes before every row but the first: rows starts as "[" with size 1, so the size
  // test fails only once. Ids 101 to 112 supply the twelve rows of the second set, the one shown
  // with the toggle off.
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112})
    rows += (rows.size() > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) +
            R"(,"type":1,"cost":100,"condition":0,"hurt":5,"bullet_count":1,"bullet_count_max":5,"shot_interval":0.5,"cost_bullet":1})";
  // The table has to be in place before Prepare and OpenHome, because the shop opened further down
  // is filled from it.
  Content("config/table/tbshop.json", rows + "]");
  Prepare();
  OpenHome();
  // The count is raised to match the twelve rows; the second page then holds 7 to 12, six full
  // cells.
  config_game::instance().cannon_count = 12;
  MyLayerShop& shop = OpenShop();
  EXPECT_EQ(Ids(*shop.Screen1), (std::vector<int>{7, 8, 9, 10, 11, 12}));
  // Each row costs 100, so one purchase leaves 1000 - 100 = 900.
  SetGold(1000);
  Tap(Cell(11));
  Press(shop, "btn_money");
  config_local& local = config_local::instance();
  EXPECT_EQ(local.have_skin_shop_id, "1,11,");
  EXPECT_TRUE(OwnsSkin(local.have_skin_shop_id, 1));
  EXPECT_TRUE(OwnsSkin(local.have_skin_shop_id, 11));
  EXPECT_FALSE(OwnsSkin(local.have_skin_shop_id, 12));
  EXPECT_EQ(Gold(), 900);
}

TEST_F(SkinShop, NineRowsWithTheToggleOnFillSixCellsThenThree) {
  MyLayerShop& shop = OpenShop(3);
  EXPECT_TRUE(shop.toggle_cannon->isOn());
  EXPECT_EQ(Ids(*shop.Screen0), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Ids(*shop.Screen1), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(shop.txt_ad->text(), "1000");

  // Read at the next filling only: the second set.
  shop.toggle_cannon->setIsOn(false);
  // The toggle does not refill the pages by itself, so the test asks for it and lets a few frames
  // pass before it reads the cells.
  shop.fillPages();
  Frames(4);
  EXPECT_EQ(Ids(*shop.Screen0), (std::vector<int>{101, 102, 103, 104, 105, 106}));
  EXPECT_EQ(Ids(*shop.Screen1), (std::vector<int>{107, 108, 109}));
  EXPECT_EQ(SpriteOf(*Cell(101).image_icon), "q1");
}

TEST_F(SkinShop, OpeningSelectsTheEquippedSkinAndShowsItsPreview) {
  MyLayerShop& shop = OpenShop();
  ASSERT_NE(shop.cur_table, nullptr);
  EXPECT_EQ(shop.cur_table->id, 1);
  EXPECT_EQ(map_manager::instance()->shop_select_id, 1);
  EXPECT_TRUE(Cell(1).img_select->activeSelf());
  EXPECT_FALSE(Cell(2).img_select->activeSelf());
  EXPECT_EQ(shop.txt_sec->text(), "Power:10");
  EXPECT_TRUE(shop.node_have->activeSelf()) << "owned";
  EXPECT_FALSE(shop.btn_money->interactable());
  kiosa::SceneObject& models = shop.node_gun_skin->gameObject();
  ASSERT_EQ(models.childCount(), 9);
  // The models lie in row order under one node: skin id n is child n - 1. For skin 1 that is child
  // 0, and the other eight must be off.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(models.child(i)->activeSelf(), i == 0) << i;
  EXPECT_TRUE(shop.node_gun->gameObject().activeSelf());
  EXPECT_NE(SpriteOf(*Cell(1).image_icon).find("gun1"), std::string::npos);
  EXPECT_EQ(Cell(1).image_icon->rectTransform()->sizeDelta(), (kiosa::Vec2{175, 175}));
}

TEST_F(SkinShop, SelectingAnOwnedSkinEquipsAndSavesAtOnceTheEquippedOneSavesNothing) {
  Prepare();
  RegisterTypes();
  // The list keeps its trailing comma, the form that a purchase appends to.
  config_local::instance().have_skin_shop_id = "1,3,";
  config_local::instance().Save();
  // Dropping the instance after Save makes the shop start from the stored settings instead of the
  // values set here in memory.
  config_local::ResetInstance();
  // Recording starts before the shop opens, so a change message sent by the opening itself would
  // be caught.
  std::vector<std::string>& changes = Record(message_key::cannon_skin_change);
  MyLayerShop& shop = OpenShop();
  EXPECT_TRUE(changes.empty()) << "the equipped skin selected itself";
  Tap(Cell(3));
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 3);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_NE(StoredLocal().find("\"cur_cannon_skin\":3"), std::string::npos) << StoredLocal();
  EXPECT_TRUE(shop.node_have->activeSelf());
  EXPECT_FALSE(shop.node_content->activeSelf());
  EXPECT_TRUE(shop.node_gun_skin->gameObject().child(2)->activeSelf());
  EXPECT_TRUE(Home()->node_gun_skin->gameObject().child(2)->activeSelf()) << "the showcase follows";

  // This value is a probe. Memory now says 3 while the stored text still says 5, so a save of any
  // kind would write 3. Finding 5 after the tap proves that nothing was written.
  config_local::instance().guide = 3;  // not saved
  Tap(Cell(3));
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_NE(StoredLocal().find("\"guide\":5"), std::string::npos) << "selecting the equipped skin saved";
}

TEST_F(SkinShop, BuyingPaysEquipsKeepsReportsAndPresentsTheGun) {
  MyLayerShop& shop = OpenShop();
  // The skin costs 500, so 600 allows the purchase and leaves 100.
  SetGold(600);
  Tap(Cell(2));
  EXPECT_EQ(shop.txt_money->text(), "500");
  EXPECT_TRUE(shop.btn_money->interactable());
  EXPECT_TRUE(shop.node_content->activeSelf());
  EXPECT_FALSE(shop.node_have->activeSelf());
  EXPECT_TRUE(shop.node_gun_skin->gameObject().child(1)->activeSelf());
  Press(shop, "btn_money");
  EXPECT_EQ(Gold(), 100);
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 2);
  EXPECT_EQ(config_local::instance().have_skin_shop_id, "1,2,");
  EXPECT_NE(StoredLocal().find("\"have_skin_shop_id\":\"1,2,\""), std::string::npos) << StoredLocal();
  // The purchase is also counted in the tally, under the id of the skin bought.
  EXPECT_NE(Tally().find("_Shop\":{\"2\":1"), std::string::npos) << Tally();
  auto* present = Shown<MyLayerNewItem>("LayerNewItem");
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(present->table->id, 2);
  EXPECT_NE(SpriteOf(*present->img_icon).find("gun2"), std::string::npos);
  EXPECT_EQ(present->img_icon->rectTransform()->sizeDelta(), (kiosa::Vec2{160, 160}));
  EXPECT_FALSE(shop.node_gun->gameObject().activeSelf()) << "the preview hides under the pop-up";
  // The bought cell selects itself again: the panel shows it owned.
  EXPECT_TRUE(shop.node_have->activeSelf());
  EXPECT_FALSE(shop.btn_money->interactable());

  Press(*present, "btn_again");
  Seconds(0.5f);
  EXPECT_FALSE(WindowOpen("LayerNewItem"));
  EXPECT_TRUE(shop.node_gun->gameObject().activeSelf());
  // Skin 1 is still owned after the purchase, so a tap is enough to equip it again and store the
  // choice.
  Tap(Cell(1));
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 1);
  EXPECT_NE(StoredLocal().find("\"cur_cannon_skin\":1"), std::string::npos);
}

TEST_F(SkinShop, APurchaseWithoutTheGoldShowsMoneyNotEnoughAndChangesNothing) {
  MyLayerShop& shop = OpenShop();
  // One below the price of 500, the highest whole amount that must still be refused.
  SetGold(499);
  // Taken after the gold is set, so equal texts at the end show that neither selecting an unowned
  // skin nor the refused purchase wrote anything.
  const std::string stored = StoredLocal();
  Tap(Cell(2));
  Press(shop, "btn_money");
  EXPECT_TRUE(Toasted("MoneyNotEnough"));
  EXPECT_EQ(Gold(), 499);
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 1);
  EXPECT_EQ(config_local::instance().have_skin_shop_id, "1,");
  EXPECT_EQ(StoredLocal(), stored);
  EXPECT_FALSE(WindowOpen("LayerNewItem"));
}

TEST_F(SkinShop, ALockedRowKeepsItsLockEvenWhenEquippedAndTellsTheLevel) {
  Prepare();
  RegisterTypes();
  // The locked skin is written straight into the settings, since tapping a locked cell would not
  // equip it. The shop is then opened at level 2, one short.
  config_local::instance().cur_cannon_skin = 3;  // row 3 needs level 3
  config_local::instance().Save();
  config_local::ResetInstance();
  MyLayerShop& shop = OpenShop(2);
  EXPECT_NE(SpriteOf(*Cell(3).image_icon).find("shop_unlock"), std::string::npos);
  EXPECT_TRUE(Cell(3).img_select->activeSelf()) << "the equipped one is marked";
  EXPECT_EQ(shop.cur_table, nullptr) << "a locked cell does not select itself";
  Tap(Cell(3));
  EXPECT_TRUE(Toasted("LevelNotEnough"));
  // The refused tap leaves no row selected, so the id stays at 0.
  EXPECT_EQ(map_manager::instance()->shop_select_id, 0);
}

TEST_F(SkinShop, TheBuyButtonIgnoresARowSelectedInAnEarlierOpening) {
  MyLayerShop& first = OpenShop();
  Tap(Cell(2));
  EXPECT_EQ(first.cur_table->id, 2);
  Press(first, "btn_return");
  Seconds(0.5f);
  EXPECT_FALSE(WindowOpen("LayerShop"));
  // The equipped skin is now locked: nothing selects itself in the next opening.
  config_local::instance().cur_cannon_skin = 3;
  // This is more than enough for row 2 at 500, so a selection left over from the first opening
  // would show up as gold spent and an id added.
  SetGold(5000);
  MyLayerShop& second = OpenShop(2);
  EXPECT_EQ(second.cur_table, nullptr);
  // The handler is called directly, so the check does not depend on whether the button can be
  // pressed while no row is selected.
  second.onClick_btn_money();
  Frames(2);
  EXPECT_EQ(Gold(), 5000);
  EXPECT_EQ(config_local::instance().have_skin_shop_id, "1,");
  EXPECT_FALSE(WindowOpen("LayerNewItem"));
}

TEST_F(SkinShop, AFailedVideoPaysNothingAGoodOnePaysTheRewardGold) {
  MyLayerShop& shop = OpenShop();
  SetGold(200);
  AdsSucceed(false);
  Press(shop, "btn_ad");
  Seconds(1);
  EXPECT_EQ(Gold(), 200);
  AdsSucceed(true);
  Press(shop, "btn_ad");
  Seconds(1);
  // 200 plus the reward of 1000, the amount that txt_ad shows on the panel.
  EXPECT_EQ(Gold(), 1200);
}

}  // namespace
}  // namespace game_test
