// The buy button, the free-block button and window, and the area unlock buttons in the running game.

#include "game/board/fit_size.h"
#include "tests/game/panel/panel_fixture.h"

namespace game_test {
namespace {

using Buttons = PanelTest;

// Drives the home screen's buttons directly and checks gold, slots, saved block data and toasts
// afterwards. New blocks go into three creation slots, and much of the testing is about what
// happens when these fill up, in particular between the start of a video and its reward. To
// control that moment, some tests keep the ad callback and call it themselves later. Tests that
// need earlier progress write it to the save and drop the instance before the home screen starts.
// The last test checks the size fitting on plain numbers.
btn_create_block& BuyButton() {
  return *node_merge::instance()->gameObject().parent()->getComponentInChildren<btn_create_block>();
}

TEST_F(Buttons, ThePriceRisesTenPerGoldPurchaseAndAnAdPurchaseLeavesIt) {
  StartHome();
  SetGold(1000);
  btn_create_block& buy = BuyButton();
  for (int i = 0; i < 3; ++i) {
    buy.onClick_btn_money_cost();
    ASSERT_NE(SlotBlock(0), nullptr);
    // A purchase fills the first free slot, so emptying slot 0 makes the next one land there
    // again.
    SlotBlock(0)->Hide();  // keep the slot free
  }
  EXPECT_EQ(map_manager::instance()->GetBuyBlockCost(), 130);
  // The price rises after each purchase: 100, 110 and 120 are paid, which leaves 670.
  EXPECT_EQ(Gold(), 1000 - 100 - 110 - 120);
  AdsSucceed();
  buy.onClick_btn_ad_cost();
  ASSERT_NE(SlotBlock(0), nullptr);
  EXPECT_EQ(SlotBlock(0)->id, 1);
  EXPECT_EQ(map_manager::instance()->GetBuyBlockCost(), 130);
  EXPECT_EQ(config_grid_info::instance().block_list_create.at("image_create"), 1);
}

TEST_F(Buttons, ShortGoldShowsTheAdLabelUntilTheGoldHasLanded) {
  NoFirstVisit();  // the first visit would leave for level 1 while the gold lands
  StartHome();
  // One short of the first price of 100, so a single coin is enough to switch the label back.
  SetGold(99);
  Frames(2);
  btn_create_block& buy = BuyButton();
  EXPECT_TRUE(buy.bAdGet);
  EXPECT_TRUE(buy.txt_create_block_ad->activeSelf());
  EXPECT_FALSE(buy.image_create_block->activeSelf());
  Zun::zun::pay()->AddGold(1, nullptr, false);
  Frames(40);  // the credit lands after 0.3 s, then "ItemAddAnimEnd"
  EXPECT_FALSE(buy.bAdGet);
  EXPECT_FALSE(buy.txt_create_block_ad->activeSelf());
  EXPECT_EQ(buy.txt_create_block->text(), "100");
}

TEST_F(Buttons, TheSecondGoldPurchaseOfGuideStepOneMovesToStepTwo) {
  StartHome();
  config_local::instance().guide = 1;
  BuyButton().onClick_btn_money_cost();
  EXPECT_EQ(config_local::instance().guide, 1);
  BuyButton().onClick_btn_money_cost();
  EXPECT_EQ(config_local::instance().guide, 2);
}

TEST_F(Buttons, EveryRouteWithoutAFreeSlotTellsNoPlaceAndChangesNothing) {
  StartHome();
  WatchToasts();
  // Three blocks take up the three slots, so the purchase has nowhere to go and must fail before
  // gold or the purchase count changes.
  for (int i = 0; i < 3; ++i) Give(i, 1);
  const double gold = Gold();
  BuyButton().onClick_btn_money_cost();
  Frames(3);
  EXPECT_TRUE(Toasted("NOPLACE"));
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(config_local::instance().buy_count_block, 0);
}

TEST_F(Buttons, AnAdRewardTakesAnotherSlotWhenItsOwnWasFilledAndNoneWhenAllWere) {
  StartHome();
  WatchToasts();
  game_ads::Outcome pending;
  // The route only keeps the callback, so the video counts as running until the test calls it. The
  // slot was chosen at the click, which leaves room to fill it in between.
  game_ads::SetRoutes({nullptr, [&pending](game_ads::Outcome outcome) { pending = std::move(outcome); }});
  SetGold(0);
  Frames(2);
  BuyButton().onClick_btn_ad_cost();  // chooses image_create
  Give(0, 5);
  pending(true);
  // The chosen slot 0 now holds the level 5 block, so the reward goes to slot 1.
  EXPECT_EQ(SlotBlock(1)->id, 1);
  BuyButton().onClick_btn_ad_cost();  // chooses image_create2
  Give(2, 5);
  pending(true);
  Frames(3);
  EXPECT_TRUE(Toasted("NOPLACE"));
  // With slots 0 and 1 already taken, filling slot 2 leaves none for the second reward. The saved
  // entry must still be the 5 and not an overwriting 1.
  EXPECT_EQ(config_grid_info::instance().block_list_create.at("image_create2"), 5);
}

TEST_F(Buttons, AFreeBlockWhoseSlotsFilledDuringTheVideoStaysOnOffer) {
  RegisterTypes();
  // A level listed with false has a free block that has not been taken yet; true marks it as
  // taken.
  config_grid_info::instance().merge_dic[3] = false;
  config_grid_info::instance().Save();
  // Dropping the instance after saving makes the home screen load this progress as it would on a
  // new start.
  config_grid_info::ResetInstance();
  StartHome();
  WatchToasts();
  game_ads::Operation landed;
  game_ads::SetRoutes({[&landed](game_ads::Operation ok, game_ads::Operation) { landed = std::move(ok); }, nullptr});
  kiosa::ui::PointerEventData e;
  btn_getFreeBlock::instance()->onPointerClick(e);
  for (int i = 0; i < 3; ++i) Give(i, 1);
  // Checks that the click really started a video before its success callback is called.
  ASSERT_TRUE(landed);
  landed();
  Frames(3);
  EXPECT_TRUE(Toasted("NOPLACE"));
  // The entry turns true only when a block is handed over, so a reward without a slot leaves the
  // offer open.
  EXPECT_FALSE(config_grid_info::instance().merge_dic.at(3));
  EXPECT_EQ(btn_getFreeBlock::instance()->curID, 3);
}

TEST_F(Buttons, TheFreeBlockOffersTheHighestLevelNotTakenOnce) {
  RegisterTypes();
  config_grid_info& grid = config_grid_info::instance();
  // Level 2 is already taken, so the offer begins with 5, the highest open level, and falls back
  // to 3 once that is claimed.
  grid.merge_dic[2] = true;
  grid.merge_dic[3] = false;
  grid.merge_dic[5] = false;
  grid.Save();
  config_grid_info::ResetInstance();
  StartHome();
  AdsSucceed();
  btn_getFreeBlock& free = *btn_getFreeBlock::instance();
  EXPECT_EQ(free.curID, 5);
  kiosa::ui::PointerEventData e;
  free.onPointerClick(e);
  EXPECT_EQ(SlotBlock(0)->id, 5);
  EXPECT_EQ(free.curID, 3);
  EXPECT_TRUE(config_grid_info::instance().merge_dic.at(5));
}

TEST_F(Buttons, AFreeBlockTakenInTheWindowIsNotGivenAgainByTheButton) {
  NoFirstVisit();
  StartHome();
  AdsSucceed();
  Give(0, 5);
  Give(1, 5);
  // Two level 5 blocks merge into the first level 6 block in slot 1, which opens the window and
  // leaves slot 0 free for the reward.
  DragOnto(*SlotBlock(0), 1);
  Frames(10);
  ASSERT_TRUE(WindowOpen("LayerBlockFree"));
  auto* window = dynamic_cast<MyLayerBlockFree*>(Zun::zun::window()->GetShowWindow("LayerBlockFree")->Logic());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->id, 6);
  window->onClick_btn_adFree();
  EXPECT_EQ(SlotBlock(0)->id, 6);
  kiosa::ui::PointerEventData e;
  btn_getFreeBlock::instance()->onPointerClick(e);
  // The click on the button finds level 6 already marked as taken, so slot 2 stays empty.
  EXPECT_EQ(SlotBlock(2), nullptr) << "the level's free block was given once";
}

TEST_F(Buttons, AFirstMergeWithAllSlotsTakenOpensNoWindowButTheButtonOffersTheLevel) {
  NoFirstVisit();
  StartHome();
  Give(0, 5);
  Give(1, 5);
  Give(2, 1);
  // The reference is taken before slot 0 is filled again, because asking for the slot afterwards
  // would give the new block.
  prefab_block& dragged = *SlotBlock(0);
  Give(0, 1);  // the slot dragged out of is taken during the drag
  DragOnto(dragged, 1);
  Frames(10);
  EXPECT_FALSE(WindowOpen("LayerBlockFree"));
  EXPECT_EQ(btn_getFreeBlock::instance()->curID, 6);
}

TEST_F(Buttons, ALevelLockedAreaShowsItsLevelAndStaysLocked) {
  StartHome();
  WatchToasts();
  unlock_moneyOrAd* area1 = nullptr;
  std::vector<unlock_moneyOrAd*> areas;
  panel().gameObject().getComponentsInChildren(areas);
  for (unlock_moneyOrAd* a : areas)
    if (a->id == 1) area1 = a;
  ASSERT_NE(area1, nullptr);
  EXPECT_EQ(area1->txt_cost->text(), "LV.20");
  area1->onClickUnlock();
  Frames(3);
  EXPECT_TRUE(Toasted(Zun::TString::format(Zun::zun::language()->Get("achievement_info1"), 20)));
  // A hash is a locked cell and a dot an open one; the row is still fully locked after the click.
  EXPECT_EQ(Row(0), "########");
}

TEST_F(Buttons, AnAreaBoughtWithGoldOpensItsCellsAndHidesItsButton) {
  StartHome();
  SetGold(1000);
  std::vector<unlock_moneyOrAd*> areas;
  panel().gameObject().getComponentsInChildren(areas);
  unlock_moneyOrAd* area5 = nullptr;
  for (unlock_moneyOrAd* a : areas)
    if (a->id == 5) area5 = a;
  ASSERT_NE(area5, nullptr);
  area5->onClickUnlock();
  EXPECT_EQ(Gold(), 1000 - area5->iCost);
  EXPECT_FALSE(area5->gameObject().activeSelf());
  // Area 5 covers the first four cells of this row, and the other four belong to areas still
  // locked.
  EXPECT_EQ(Row(2), "....####");
  EXPECT_EQ(config_grid_info::instance().unlock_list, std::vector<int>{5});
  // The area is asked for with no gold left, so the purchase is refused with a message.
  SetGold(0);
  WatchToasts();
  for (unlock_moneyOrAd* a : areas)
    if (a->id == 9) a->onClickUnlock();
  Frames(3);
  EXPECT_TRUE(Toasted("MoneyNotEnough"));
}

TEST(FitSize, ShrinksIntoTheBoxKeepingTheAspectAndNeverGrows) {
  const struct {
    kiosa::Vec2 size;
    float box;
    kiosa::Vec2 fitted;
  } cases[] = {
      {{400, 200}, 100, {100, 50}},
      {{50, 80}, 100, {50, 80}},
      {{100, 300}, 200, {200.0f / 3.0f, 200}},
      {{100, 100}, 100, {100, 100}},
  };
  // The expected sizes follow a factor of box divided by the longer side, capped at 1. For 400 by
  // 200 in a box of 100 it is 0.25, which gives 100 by 50. For 50 by 80 it would be 1.25, so the
  // size stays.
  for (const auto& c : cases) {
    const kiosa::Vec2 got = board::FitSize(c.size, c.box);
    // 200 / 3 has no exact float value, so the comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(got.x, c.fitted.x);
    EXPECT_FLOAT_EQ(got.y, c.fitted.y);
  }
}

}  // namespace
}  // namespace game_test
