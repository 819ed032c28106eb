// The scripted home player on the real home window, through taps on the drawn buttons: the tiers
// the red dot shows are claimed in the achievements window, and an area is bought for gold once
// the board is full.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/home_player.h"
#include "app/autoplay/pointer_hand.h"
#include "game/board/board_layout.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "services/pay/i_pay_common.h"
#include "tests/game/home/home_fixture.h"

namespace {

class ScriptedHome : public game_test::HomeTest {
 protected:
  std::vector<std::string> said;

  /// Plays the home player, kept from the start tap, for `frames` frames or until it has said a
  /// line containing `part`; whether it has.
  bool PlayUntilSaid(autoplay::HomePlayer& home, const std::string& part, int frames = 6000) {
    for (int i = 0; i < frames && (part.empty() || !Said(part)); ++i) {
      home.frame(false);
      Frames(1);
    }
    return !part.empty() && Said(part);
  }
  bool Said(const std::string& part) const {
    return std::any_of(said.begin(), said.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  /// Covers every free cell, as blocks would.
  static void FillTheBoard() {
    for (auto& row : config_grid_info::lKeySmallInfo())
      for (int& cell : row)
        if (cell == board::kFree) cell = 1;
  }
  static bool AreaOpen(int id) {
    const std::vector<int>& opened = config_grid_info::instance().unlock_list;
    return std::find(opened.begin(), opened.end(), id) != opened.end();
  }
};

TEST_F(ScriptedHome, ClaimsEachTierTheRedDotShowsAndLeavesTheWindowClosed) {
  Prepare();
  config_local::instance().unlock_level = 5;  // achievement 1's first two tiers: levels 2 and 5
  config_local::instance().Save();
  config_local::ResetInstance();
  OpenHome();
  autoplay::PointerHand hand(running());
  autoplay::HomePlayer home(hand, [this](const std::string& l) { said.push_back(l); });
  ASSERT_TRUE(PlayUntilSaid(home, "achievement 1 tier 2")) << testing::PrintToString(said);
  EXPECT_TRUE(Said("autoplay level 1 claim achievement 1 tier 1 reward 50"));
  EXPECT_TRUE(Said("autoplay level 1 claim achievement 1 tier 2 reward 100"));
  EXPECT_EQ(config_anhievement::instance().getGainCount(1), 2);
  PlayUntilSaid(home, "", 600);
  EXPECT_FALSE(config_anhievement::instance().IsGainReward());
  EXPECT_EQ(Zun::zun::window()->GetShowWindow("NotifyAchievement"), nullptr);
  EXPECT_TRUE(home.waitsToStart()) << "nothing left but the start";
}

TEST_F(ScriptedHome, BuysTheCheapestAreaForGoldOnceTheBoardIsFull) {
  Prepare();
  OpenHome();
  autoplay::PointerHand hand(running());
  autoplay::HomePlayer home(hand, [this](const std::string& l) { said.push_back(l); });
  // Room on the board: no area is bought, however much gold there is.
  Zun::zun::pay()->AddGold(5000, nullptr, false);
  PlayUntilSaid(home, "", 300);
  EXPECT_FALSE(Said("buy area")) << testing::PrintToString(said);
  FillTheBoard();
  ASSERT_TRUE(PlayUntilSaid(home, "buy area")) << testing::PrintToString(said);
  EXPECT_TRUE(Said("autoplay level 1 buy area 5 cost 300")) << testing::PrintToString(said);
  EXPECT_TRUE(AreaOpen(5));
  EXPECT_FALSE(AreaOpen(2)) << "one area while the opened one has room";
  const board::Area& five = *board::FindArea(5);
  EXPECT_NE(config_grid_info::lKeySmallInfo()[five.row][five.col], board::kLocked);
}

}  // namespace
