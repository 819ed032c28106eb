// The settlement pop-ups: the reward shown and paid once, the progression with its level-gated
// board areas and endless levels, the interstitial wait, the analytics events, and the way home.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/i_config_common.h"
#include "content/language/i_language_common.h"
#include "game/state/game_tables.h"
#include "kernel/utils/t_math.h"
#include "tests/game/level/level_window_fixture.h"

namespace game_test {
namespace {

// Takes levels from the start button through a settlement pop-up back home, and checks gold,
// progress and the analytics tally on the way. Opening a pop-up already records its event, while
// the win is paid by tapping its button. Progress lives in config_local: unlock_level is the level
// reached, and cur_level the level in play, which becomes the last table row when an endless level
// starts. ResetInstance() before a check makes it read the stored state.
class Settlement : public LevelWindowTest {
 protected:
  /// Plays level `unlock`, opens the win pop-up and taps its button; steps until home.
  void WinAndCollect(int unlock) {
    Start(unlock);
    Settle<MyLayerSettleWin>("LayerSettleWin").onClick_btn_get();
    UntilHome();
  }
  static int Rows() { return static_cast<int>(game_tables().TbLevel().RowCount()); }
  static std::vector<int> Areas() { return config_grid_info::instance().unlock_list; }
};

// `before` and `after` are the opened areas in list order, around winning `level`.
struct AreaCase {
  int level;
  std::vector<int> before, after;
};

class LevelGatedAreas : public Settlement, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(LevelGatedAreas, OpenAtTheirLevelOnce) {
  const AreaCase& c = GetParam();
  Prepare();
  config_grid_info::instance().unlock_list = c.before;
  config_grid_info::instance().Save();
  // Forces the next use to load the list just saved.
  config_grid_info::ResetInstance();
  AtHome();
  WinAndCollect(c.level);
  EXPECT_EQ(config_local::instance().unlock_level, c.level + 1);
  EXPECT_EQ(config_local::instance().cur_level, c.level + 1);
  // Order counts in this comparison: with 8 already there level 19 appends 1, while from an empty
  // list it adds 1 and then 8.
  EXPECT_EQ(Areas(), c.after);
  EXPECT_EQ(config_grid_info::lKeySmallInfo()[4][4], 0) << "area 8's cells are free";
  // -1 marks a cell whose area is still closed; area 1 opens at 19, so the win at 9 leaves it so.
  EXPECT_EQ(config_grid_info::lKeySmallInfo()[0][0], c.level >= 19 ? 0 : -1) << "area 1's cells";
  config_grid_info::ResetInstance();
  EXPECT_EQ(Areas(), c.after) << "stored";
  config_local::ResetInstance();
  EXPECT_EQ(config_local::instance().unlock_level, c.level + 1) << "stored";
}

// Winning level 9 opens area 8; winning 19 opens area 1 and does not add 8 again.
INSTANTIATE_TEST_SUITE_P(Wins, LevelGatedAreas,
                         ::testing::Values(AreaCase{9, {}, {8}}, AreaCase{19, {8}, {8, 1}}, AreaCase{19, {}, {1, 8}}));

TEST_F(Settlement, TheLastRowLeadsToEndlessLevelsPayingThatRowsRewardPlusIncome) {
  AtHome();
  const int rows = Rows();
  WinAndCollect(rows);
  EXPECT_EQ(config_local::instance().unlock_level, rows + 1);
  EXPECT_EQ(config_local::instance().cur_level, rows + 1) << "past the rows until the next start";
  Home()->_onClick_btn_start();
  StepUntil([] { return Game() && map_manager::instance()->bGameing; }, 120);
  // Starting turns a level past the table into a table row: cur_level goes back to the last row,
  // and iMaxLevel keeps the real number for the label.
  EXPECT_EQ(config_local::instance().cur_level, rows);
  EXPECT_EQ(config_local::instance().iMaxLevel, rows + 1);
  EXPECT_EQ(Game()->txt_level->text(), Zun::zun::language()->Get("LEVEL") + " " + std::to_string(rows + 1));
  // Set before the pop-up opens, because its text already includes the income.
  config_grid_info::gunInfo().income = 7;
  const double gold = Gold();
  MyLayerSettleWin& win = Settle<MyLayerSettleWin>("LayerSettleWin");
  const double reward = static_cast<double>(Zun::zun::config()->dData()->TbLevel().Get(rows).reward) + 7;
  EXPECT_EQ(win.txt_money->text(), Zun::TMath::FormatCurrency(reward, true, 0));
  win.onClick_btn_get();
  UntilHome();
  EXPECT_EQ(Gold(), gold + reward);
  EXPECT_EQ(config_local::instance().unlock_level, rows + 2);
  // Both wins count under the last row: first the row itself, then the endless level.
  EXPECT_NE(Tally().find("LevelPass\":{\"" + std::to_string(rows) + "\":2"), std::string::npos) << Tally();
}

TEST_F(Settlement, WithNoIncomeARewardOfThreeHundredShowsAndPaysThreeHundred) {
  Play(1);
  Zun::zun::config()->dData()->TbLevel().Get(1).reward = 300;
  const double gold = Gold();
  MyLayerSettleWin& win = Settle<MyLayerSettleWin>("LayerSettleWin");
  EXPECT_EQ(win.txt_money->text(), "300");
  win.onClick_btn_get();
  UntilHome();
  EXPECT_EQ(Gold(), gold + 300);
}

class SecondTap : public Settlement, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondTap, DuringTheInterstitialWaitOrTheGoldFlightPaysNothing) {
  const bool interstitial = GetParam();
  Play(3);
  const double gold = Gold();
  // Read before the win changes the level that the reward depends on.
  const double reward = MyLayerSettleWin::Reward();
  Manager().bShowInvervalAd = interstitial;
  const int before = Interstitials();
  MyLayerSettleWin& win = Settle<MyLayerSettleWin>("LayerSettleWin");
  win.onClick_btn_get();
  EXPECT_EQ(win.bShowInverval, interstitial);
  EXPECT_EQ(Interstitials(), before + (interstitial ? 1 : 0));
  // The second tap must fall inside the wait it tests: 10 frames are within the interstitial's 0.5
  // s, and 1 frame is within the gold's flight.
  Frames(interstitial ? 10 : 1);
  win.onClick_btn_get();
  if (interstitial) {
    EXPECT_EQ(config_local::instance().unlock_level, 3) << "nothing paid within the 0.5 s";
    // After 40 frames in all the wait is over, and the third tap is the one that pays.
    Frames(30);
    win.onClick_btn_get();
  }
  UntilHome();
  EXPECT_EQ(config_local::instance().unlock_level, 4);
  EXPECT_EQ(config_local::instance().cur_level, 4);
  EXPECT_EQ(Gold(), gold + reward);
}

INSTANTIATE_TEST_SUITE_P(AfterAnInterstitialOrNone, SecondTap, ::testing::Bool());

TEST_F(Settlement, BothEventsCarryTheTableLevelAlsoInEndlessPlay) {
  AtHome();
  const int rows = Rows();
  Start(rows + 3);
  ASSERT_EQ(config_local::instance().cur_level, rows);
  Settle<MyLayerSettleWin>("LayerSettleWin");
  EXPECT_NE(Tally().find("LevelPass\":{\"" + std::to_string(rows) + "\":1"), std::string::npos) << Tally();
  // Hiding the pop-up without a tap still leads home.
  Zun::zun::window()->HideWindow("LayerSettleWin");
  UntilHome();
  Start(rows + 3);
  Settle<MyLayerSettleLose>("LayerSettleLose");
  EXPECT_NE(Tally().find("LevelFail\":{\"" + std::to_string(rows) + "\":1"), std::string::npos) << Tally();
}

TEST_F(Settlement, ALossChangesNoProgressAndGoesHome) {
  Play(3);
  const double gold = Gold();
  MyLayerSettleLose& lose = Settle<MyLayerSettleLose>("LayerSettleLose");
  EXPECT_EQ(lose.txt_money->text(), "");
  lose.onClick_btn_get();
  UntilHome();
  EXPECT_FALSE(WindowOpenNamed("LayerSettleLose"));
  EXPECT_EQ(prefab_map::instance(), nullptr) << "the map is recycled";
  EXPECT_EQ(Gold(), gold);
  // Reads storage again, so a level saved by mistake would show.
  config_local::ResetInstance();
  EXPECT_EQ(config_local::instance().unlock_level, 3);
  Home()->_onClick_btn_start();
  // The start button sets cur_level inside the click, so no frame has to pass first.
  EXPECT_EQ(config_local::instance().cur_level, 3) << "the same level again";
}

}  // namespace
}  // namespace game_test
