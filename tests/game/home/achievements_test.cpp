// Achievements: what each measures, the tiers' thresholds and claims, the rows of the window and
// a claim from it.

#include <vector>

#include "content/config/achievement_table.h"
#include "game/achievements/my_notify_achievement.h"
#include "game/achievements/template_achievement.h"
#include "game/state/message_key.h"
#include "tests/game/home/home_fixture.h"

namespace game_test {
namespace {

// Works on the started game with its real home window. Tests set progress directly on the saved
// objects after opening home, then read it back through config_anhievement or through the rows of
// the window.
class Achievements : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // Stores a finished tutorial and no first visit; otherwise opening home would start a level by
    // itself and close the window these tests need.
    Prepare();
  }
  static config_anhievement& Progress() { return config_anhievement::instance(); }
  /// Achievement 1 climbs [1, 5, 10] paying [10, 20, 30]; the others are the shipped rows.
  /// Achievement 1 climbs these tiers instead of the shipped ones.
  static void LevelTiers(std::vector<double> condition = {1, 5, 10}, std::vector<double> reward = {10, 20, 30}) {
    // Changes the loaded row in place, so this must follow OpenHome, which makes the configuration
    // module. It also keeps the change away from the content check at start-up, which has run by
    // then.
    Zun::cfg::AchievementTable& row = *Zun::zun::config()->dData()->TbAchievement().GetOrDefault(1);
    row.condition = std::move(condition);
    row.reward = std::move(reward);
  }
  MyNotifyAchievement* Window() {
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow("NotifyAchievement");
    // Null when the window is not shown or when its logic is of another class.
    return form ? dynamic_cast<MyNotifyAchievement*>(form->Logic()) : nullptr;
  }
  MyNotifyAchievement& OpenWindow() {
    Home()->onClick_btn_achieve();
    // Rows appear some frames after the click; the wait ends at the first child or after 30
    // frames.
    for (int i = 0; i < 30 && !(Window() && Window()->content->gameObject().childCount() > 0); ++i) Frames(1);
    Frames(2);
    EXPECT_NE(Window(), nullptr);
    return *Window();
  }
  /// The shown row of an achievement; null when it has none.
  template_achievement* Row(int id) {
    MyNotifyAchievement* window = Window();
    if (!window) return nullptr;
    // Hidden children are passed over, so a row that is kept but switched off counts as absent.
    for (const auto& child : window->content->gameObject().children())
      if (auto* row = child->getComponent<template_achievement>(); row && child->activeSelf() && row->id == id) return row;
    return nullptr;
  }
  int ShownRows() {
    int count = 0;
    // Ids 1 to 5 are the achievements the window can list here; each found row adds one.
    for (int id = 1; id <= 5; ++id) count += Row(id) != nullptr;
    return count;
  }
};

TEST_F(Achievements, EachMeasuresItsOwnProgress) {
  OpenHome();
  config_local& local = config_local::instance();
  local.unlock_level = 7;
  local.have_skin_shop_id = "1,3,";
  Progress().use_grid_max = 64;
  Progress().kill_enemy_count = 12;
  SetGold(1234);
  EXPECT_EQ(config_anhievement::MeasuredValue(1), 7);
  EXPECT_EQ(config_anhievement::MeasuredValue(2), 2) << "\"1,3,\" holds two skins";
  EXPECT_EQ(config_anhievement::MeasuredValue(3), 64);
  EXPECT_EQ(config_anhievement::MeasuredValue(4), 1234);
  EXPECT_EQ(config_anhievement::MeasuredValue(5), 12);
  EXPECT_EQ(config_anhievement::MeasuredValue(6), 12) << "ids above 5 count the kills";
  EXPECT_EQ(Progress().IsCurValue(4), "1234");
}

// The claimed count is also the index of the next tier. The last two fields are the shown progress
// and the shown goal, both as text.
struct TierCase {
  const char* name;
  int claimed;  // -1: no entry
  int unlock;
  bool claimable;
  bool finished;
  const char* current;
  const char* info;
};

class Tiers : public Achievements, public ::testing::WithParamInterface<TierCase> {};

TEST_P(Tiers, FollowTheClaimedCountAndTheValue) {
  OpenHome();
  const TierCase& c = GetParam();
  LevelTiers();
  // For -1 the entry is left out entirely, to show that a missing one reads as 0 claimed.
  if (c.claimed >= 0) Progress().dAnhievementInfo[1] = c.claimed;
  config_local::instance().unlock_level = c.unlock;
  EXPECT_EQ(Progress().getGainCount(1), c.claimed < 0 ? 0 : c.claimed);
  // With [1, 5, 10] and two claimed the goal is 10: a value of 7 is not enough, a value of 10 is.
  EXPECT_EQ(Progress().IsGainReward(1), c.claimable);
  EXPECT_EQ(Progress().IsMaxLevel(1), c.finished);
  EXPECT_EQ(Progress().IsCurValue(1), c.current);
  EXPECT_EQ(Progress().getInfoValue(1), c.info);
}

// Once finished, the progress reads "0" and the goal stays at the last threshold. That holds for 5
// claimed of 3 too, where the count lies past the end of the list.
INSTANTIATE_TEST_SUITE_P(
    Level, Tiers,
    ::testing::Values(TierCase{"NoEntryIsUnfinished", -1, 0, false, false, "0", "1"},
                      TierCase{"NoEntryMet", -1, 1, true, false, "1", "1"},
                      TierCase{"TwoClaimedShowTheThird", 2, 7, false, false, "7", "10"},
                      TierCase{"ThresholdReachedExactly", 2, 10, true, false, "10", "10"},
                      TierCase{"AllClaimed", 3, 99, false, true, "0", "10"},
                      TierCase{"MoreThanAllClaimed", 5, 99, false, true, "0", "10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Achievements, GoldEqualToTheThresholdIsClaimable) {
  OpenHome();
  // The first shipped tier of achievement 4 asks for 500 gold, so 499 is the last value that
  // fails.
  SetGold(499);
  EXPECT_FALSE(Progress().IsGainReward(4));
  SetGold(500);
  EXPECT_TRUE(Progress().IsGainReward(4));
  // The form without an id asks about the achievements together, and one claimable is enough.
  EXPECT_TRUE(Progress().IsGainReward());
}

struct BadRowCase {
  const char* name;
  std::vector<double> condition;
  std::vector<double> reward;
};

// Rows with no tiers, or with fewer rewards than thresholds. The content check refuses such rows,
// so they are put in after start-up.
class BadRow : public Achievements, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadRow, CountsAsFinishedAndShowsNoRow) {
  OpenHome();
  LevelTiers(GetParam().condition, GetParam().reward);
  // Level 50 is above every threshold used here, so the refusal comes from the shape of the row
  // and not from the value.
  config_local::instance().unlock_level = 50;
  EXPECT_TRUE(Progress().IsMaxLevel(1));
  EXPECT_FALSE(Progress().IsGainReward(1));
  EXPECT_EQ(Progress().IsCurValue(1), "0");
  OpenWindow();
  EXPECT_EQ(Row(1), nullptr);
  // One bad row must not keep the others from being listed.
  EXPECT_NE(Row(4), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadRow,
                         ::testing::Values(BadRowCase{"NoThresholds", {}, {}}, BadRowCase{"NoRewards", {1}, {}},
                                           BadRowCase{"FewerRewards", {1, 5, 10}, {10, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Achievements, TheWindowListsTheUnfinishedWithTheirGoalsAndProgress) {
  OpenHome();
  LevelTiers();
  // Two claimed leaves the third tier: goal 10, reward 30, progress 7.
  Progress().dAnhievementInfo[1] = 2;
  Progress().dAnhievementInfo[5] = 4;  // all four tiers: finished
  config_local::instance().unlock_level = 7;
  OpenWindow();
  EXPECT_EQ(ShownRows(), 4);
  EXPECT_EQ(Row(5), nullptr);
  template_achievement& levels = *Row(1);
  EXPECT_EQ(levels.txt_info->text(), "Reach level 10");
  EXPECT_EQ(levels.txt_money->text(), "30");
  EXPECT_EQ(levels.txt_gain->text(), "7/10");
  EXPECT_FALSE(levels.btn_gain->interactable());
  template_achievement& gold = *Row(4);
  // A claimable row shows "Get" in place of its progress; the starting 500 gold is enough for
  // achievement 4.
  EXPECT_EQ(gold.txt_gain->text(), "Get");
  EXPECT_TRUE(gold.btn_gain->interactable());
}

TEST_F(Achievements, AClaimPaysCountsSavesReportsAndCloses) {
  OpenHome();
  // Recording has to begin before the claim, or its event would be missed.
  std::vector<std::string>& changes = Record(message_key::achievement_gain_change);
  OpenWindow();
  Row(4)->onClick_btn_gain();
  EXPECT_EQ(Progress().getGainCount(4), 1);
  EXPECT_FALSE(Containing("achievement_openTarget4 value:1").empty());
  // The count and the report are there at once; the money, the event and the closing are checked
  // after half a second of frames.
  Seconds(0.5f);
  // The starting 500 plus the 100 of the first tier.
  EXPECT_EQ(Gold(), 600);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FALSE(WindowOpen("NotifyAchievement"));
  // Drops the object in memory, so the next read can only come from the store.
  config_anhievement::ResetInstance();
  EXPECT_EQ(config_anhievement::instance().getGainCount(4), 1) << "stored";
}

TEST_F(Achievements, TheFirstClaimOfTheMergeRecordIsReportedWithLabelOne) {
  OpenHome();
  Progress().use_grid_max = 8;
  OpenWindow();
  Row(3)->onClick_btn_gain();
  EXPECT_EQ(Containing("achievement_openTarget3 value:1").size(), 1u);
}

TEST_F(Achievements, TheLastClaimHidesTheRow) {
  OpenHome();
  LevelTiers();
  Progress().dAnhievementInfo[1] = 2;
  config_local::instance().unlock_level = 10;
  OpenWindow();
  // Keep the reference: after the claim the row is hidden and Row(1) would return null.
  template_achievement& row = *Row(1);
  row.onClick_btn_gain();
  EXPECT_TRUE(Progress().IsMaxLevel(1));
  EXPECT_FALSE(row.gameObject().activeSelf());
}

TEST_F(Achievements, AnUnmetClaimTellsSoAndChangesNothing) {
  OpenHome();
  WatchToasts();
  OpenWindow();
  // A new player has level 1 and the first shipped tier asks for 2, so the claim is refused.
  Row(1)->onClick_btn_gain();
  Frames(3);
  EXPECT_TRUE(Toasted("ConditionNotEnough"));
  EXPECT_EQ(Progress().getGainCount(1), 0);
  EXPECT_EQ(Gold(), 500);
  EXPECT_TRUE(WindowOpen("NotifyAchievement"));
}

TEST_F(Achievements, TheRowsRefreshEveryThreeSecondsWhileTheWindowShows) {
  OpenHome();
  OpenWindow();
  template_achievement& levels = *Row(1);
  EXPECT_EQ(levels.txt_gain->text(), "1/2");
  config_local::instance().unlock_level = 2;
  // The new level raises no refresh by itself. After 2.5 s the old text stands; 0.6 s more passes
  // the three-second mark.
  Seconds(2.5f);
  EXPECT_EQ(levels.txt_gain->text(), "1/2");
  Seconds(0.6f);
  EXPECT_EQ(levels.txt_gain->text(), "Get");
}

}  // namespace
}  // namespace game_test
