// The saved objects: first-run defaults, Save and a restart, unreadable texts, the tuning asset
// and the id tables.

#include <gtest/gtest.h>

#include "game/state/enum_table.h"
#include "game/state/message_key.h"
#include "game/state/mobclick_key.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using Zun::Testing::StoredPreferences;

// Adds nothing to GameTest; it gives these tests a suite name of their own.
class SavedState : public GameTest {};

TEST_F(SavedState, AFirstRunHasTheDefaultsAndStoresNothingBeforeSave) {
  const config_local& local = config_local::instance();
  EXPECT_EQ(local.cur_level, 1);
  EXPECT_EQ(local.iMaxLevel, 0);
  EXPECT_EQ(local.unlock_level, 1);
  EXPECT_EQ(local.buy_count_block, 0);
  EXPECT_EQ(local.cur_cannon_skin, 1);
  EXPECT_EQ(local.have_skin_shop_id, "1,");
  EXPECT_EQ(local.guide, 0);
  EXPECT_TRUE(local.bFirst_entry);
  const config_grid_info& grid = config_grid_info::instance();
  EXPECT_TRUE(grid.block_info.empty() && grid.block_list_create.empty() && grid.unlock_list.empty() &&
              grid.merge_dic.empty());
  const config_anhievement& achievements = config_anhievement::instance();
  EXPECT_TRUE(achievements.dAnhievementInfo.empty());
  EXPECT_EQ(achievements.use_grid_max, 1);
  EXPECT_EQ(achievements.kill_enemy_count, 0);
  // A second call gives the same object, so a reference taken once sees later changes made through
  // instance().
  EXPECT_EQ(&config_local::instance(), &local) << "one instance";
  // Creating the three objects and reading their defaults must not write; only Save does.
  EXPECT_TRUE(StoredPreferences().empty());
}

TEST_F(SavedState, SaveAndARestartBringBackEveryFieldInOrder) {
  config_local& local = config_local::instance();
  local.cur_level = 7;
  local.iMaxLevel = 23;
  local.unlock_level = 24;
  local.buy_count_block = 5;
  local.cur_cannon_skin = 3;
  local.have_skin_shop_id = "1,3,11,";
  local.guide = 4;
  local.bFirst_entry = false;
  local.Save();
  config_grid_info& grid = config_grid_info::instance();
  // In the cell layout of the merge panel tests this is row 6, column 1: x is -280 + 80 and y is
  // -240.
  grid.block_info[board::PositionKey({-200, -240, 0})] = 3;
  grid.block_info[board::PositionKey({-280, -160, 0})] = 1;
  // The entries go in out of sorted order, here image_create2 before image_create and below 5
  // before 2. A store that sorted its keys would bring them back in another order.
  grid.block_list_create["image_create2"] = 4;
  grid.block_list_create["image_create"] = 2;
  grid.unlock_list = {8, 1, 5};
  grid.merge_dic[5] = false;
  grid.merge_dic[2] = true;
  grid.Save();
  config_anhievement& achievements = config_anhievement::instance();
  achievements.dAnhievementInfo[3] = 2;
  achievements.dAnhievementInfo[1] = 1;
  achievements.use_grid_max = 512;
  achievements.kill_enemy_count = 77;
  achievements.Save();

  // The objects are fetched again under new names after the restart; the references from before it
  // are not used any more.
  Restart();
  const config_local& l = config_local::instance();
  EXPECT_EQ(l.cur_level, 7);
  EXPECT_EQ(l.iMaxLevel, 23);
  EXPECT_EQ(l.unlock_level, 24);
  EXPECT_EQ(l.buy_count_block, 5);
  EXPECT_EQ(l.cur_cannon_skin, 3);
  EXPECT_EQ(l.have_skin_shop_id, "1,3,11,");
  EXPECT_EQ(l.guide, 4);
  EXPECT_FALSE(l.bFirst_entry);
  const config_grid_info& g = config_grid_info::instance();
  // The expected entries are listed in the order they were inserted, not by key.
  EXPECT_EQ(g.block_info, (ordered_map<std::string, int>{{board::PositionKey({-200, -240, 0}), 3},
                                                          {board::PositionKey({-280, -160, 0}), 1}}));
  EXPECT_EQ(g.block_list_create, (ordered_map<std::string, int>{{"image_create2", 4}, {"image_create", 2}}));
  EXPECT_EQ(g.unlock_list, (std::vector<int>{8, 1, 5}));
  EXPECT_EQ(g.merge_dic, (ordered_map<int, bool>{{5, false}, {2, true}}));
  const config_anhievement& a = config_anhievement::instance();
  EXPECT_EQ(a.dAnhievementInfo, (ordered_map<int, int>{{3, 2}, {1, 1}}));
  EXPECT_EQ(a.use_grid_max, 512);
  EXPECT_EQ(a.kill_enemy_count, 77);
}

TEST_F(SavedState, EachStoredTextNamesItsClassAsLocalName) {
  config_local::instance().Save();
  config_grid_info::instance().Save();
  config_anhievement::instance().Save();
  for (const char* name : {"config_local", "config_grid_info", "config_anhievement"}) {
    // Stops the test when the text is missing, because the next line dereferences it.
    ASSERT_TRUE(Stored(name)) << name;
    // The closing quote is part of the search, so a longer name that only begins with this one
    // does not match.
    EXPECT_NE(Stored(name)->find(std::string(R"("local_name":")") + name + "\""), std::string::npos) << *Stored(name);
  }
  // The field was never set in this test, so Save also writes fields that still have their
  // default.
  EXPECT_NE(Stored("config_local")->find(R"("have_skin_shop_id":"1,")"), std::string::npos);
}

TEST_F(SavedState, SaveTextIsWhatSaveStores) {
  config_grid_info& grid = config_grid_info::instance();
  // Some content is needed first, so that the comparison is not one between two texts of an
  // untouched grid.
  grid.block_info[board::PositionKey({-200, -240, 0})] = 3;
  grid.merge_dic[4] = false;
  const std::string before = grid.SaveText();
  EXPECT_FALSE(Stored("config_grid_info")) << "reading the text stores nothing";
  grid.Save();
  // The whole text has to match, so SaveText can stand for what a later Save will write as long as
  // the grid does not change in between.
  EXPECT_EQ(Stored("config_grid_info"), before);
}

TEST_F(SavedState, ALocalNameInTheStoredTextNeverMovesTheStorageKey) {
  // Stored before the first call of instance(), which is when the text is read.
  StoredPreferences()["config_local"] = R"({"local_name":"elsewhere","cur_level":4})";
  config_local& local = config_local::instance();
  // Level 4 shows that the text was read and accepted; with the defaults it would be 1.
  EXPECT_EQ(local.cur_level, 4);
  EXPECT_EQ(local.local_name, "config_local");
  // Save writes under the object's own name, so a foreign name in the text cannot send the data to
  // another key.
  local.Save();
  EXPECT_FALSE(Stored("elsewhere"));
}

// One bad text and the name of its test case. The name becomes part of the test's name, so it may
// hold only letters and digits.
struct Unreadable {
  const char* name;
  const char* text;
};

// GameTest brings the test environment, and the second base makes GetParam available.
class UnreadableText : public GameTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableText, GivesTheDefaultsWithAWarningAndKeepsACopy) {
  const std::string bad = GetParam().text;
  StoredPreferences()["config_local"] = bad;
  // This first call reads the bad text, logs the warning and stores the copy. The checks below
  // rely on it.
  const config_local& local = config_local::instance();
  EXPECT_EQ(local.cur_level, 1);
  EXPECT_EQ(local.have_skin_shop_id, "1,");
  // The reason in brackets differs from case to case, so only the text before and after it is
  // checked.
  const auto warnings = Lines("config_local: the stored text could not be read (");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].type, kiosa::LogType::Warning);
  EXPECT_NE(warnings[0].message.find("); defaults are used"), std::string::npos);
  EXPECT_EQ(Stored("config_local_unreadable"), bad);
  EXPECT_EQ(Stored("config_local"), bad) << "the bad text stays until the next Save";
  config_local::instance().Save();
  // Save replaces the bad text with a readable one, while the copy under the other key stays as it
  // was.
  EXPECT_NE(Stored("config_local"), bad);
  EXPECT_EQ(Stored("config_local_unreadable"), bad);
}

// Four ways to fail: text that is not JSON, JSON that is an array and not an object, a word where
// a number belongs, and 99999999999, which is above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableText,
                         ::testing::Values(Unreadable{"Malformed", "{oops"}, Unreadable{"NotAnObject", "[1,2]"},
                                           Unreadable{"WrongType", R"({"cur_level":"three"})"},
                                           Unreadable{"OutOfRange", R"({"guide":99999999999})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedState, AStoredGridStillGivesANewZeroedGunInfo) {
  config_grid_info::instance().Save();
  // Set after the save and outside the instance, so the values would survive the reset if loading
  // did not clear them.
  config_grid_info::gunInfo() = GunInfo{5, 6, 7, 8};
  config_grid_info::ResetInstance();
  // Called only for its effect: it builds the object again from the stored grid, and gunInfo is
  // zeroed on the way.
  config_grid_info::instance();
  EXPECT_EQ(config_grid_info::gunInfo(), GunInfo{});
}

TEST_F(SavedState, NoTuningAssetGivesTheDefaults) {
  // No settings asset was put in place, so what is read here are the values the class itself
  // starts with.
  const config_game& tuning = config_game::instance();
  EXPECT_EQ(tuning.offline_time_reward, 600);
  EXPECT_EQ(tuning.interval_ad, 40);
  EXPECT_EQ(tuning.floor_count, 8);
  EXPECT_EQ(tuning.max_level_xlsx, 50);
  EXPECT_EQ(tuning.suiji_map_level, 9);
  // Fractions such as 0.025 have no exact binary form, so they are compared with a small
  // tolerance.
  EXPECT_FLOAT_EQ(tuning.rate_max_level, 0.025f);
  EXPECT_EQ(tuning.force, 2000);
  EXPECT_EQ(tuning.cannon_count, 9);
  EXPECT_FLOAT_EQ(tuning.move_speed, 0.03f);
  EXPECT_EQ(tuning.reward_ad_money, 1000);
  EXPECT_EQ(tuning.bullet_loading_time, 1);
  EXPECT_EQ(tuning.ISoftCount, 5);
  EXPECT_EQ(tuning.FSoftTime, 2);
  EXPECT_EQ(tuning.FPlayerDis, 1);
}

TEST_F(SavedState, TheTuningAssetIsReadFromTheSettingsFolder) {
  // Has to be in place before the first call of instance(), which reads it. Only two fields are
  // given.
  SettingsAssets()["config/config_game"] = R"({"floor_count":3,"move_speed":0.5})";
  EXPECT_EQ(config_game::instance().floor_count, 3);
  EXPECT_FLOAT_EQ(config_game::instance().move_speed, 0.5f);
  // A field the asset leaves out keeps its default.
  EXPECT_EQ(config_game::instance().interval_ad, 40);
}

TEST_F(SavedState, TheShippedTuningAssetKeepsTheDefaultsButTheContentCoupledValues) {
  // Switches from the test's settings to the packaged ones, and has to happen before config_game
  // is first used in this test.
  Zun::SettingsSource::Reset();
  Zun::SettingsSource::SetAssetsRoot(ZUN_ASSETS_DIR);
  const config_game& tuning = config_game::instance();
  // The packaged asset changes this one from the default of 0.03; the three below equal their
  // defaults.
  EXPECT_FLOAT_EQ(tuning.move_speed, 0.5f);
  EXPECT_EQ(tuning.interval_ad, 40);
  EXPECT_EQ(tuning.cannon_count, 9);
  EXPECT_EQ(tuning.ISoftCount, 5);
}

TEST(IdTables, TheTextsAreTheGamesOwn) {
  // The constant's name does not always give its text: bullet_count_change holds
  // "bullet_skin_change". The texts are compared letter by letter, so a changed spelling fails
  // here.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {message_key::bullet_count_change, "bullet_skin_change"},
      {message_key::cur_floor_over, "cur_floor_over"},
      {message_key::trial_id_change, "trial_id_change"},
      {message_key::merge_block_change, "merge_block_change"},
      {message_key::place_block_change, "place_block_change"},
      {mobclick_key::trial_sucess, "trial_sucess"},
      {mobclick_key::achievement_openTarget, "achievement_openTarget"},
      {mobclick_key::Settle_Reward, "Settle_Reward"},
      {EnumTable::Window, "window"},
      {EnumTable::Img, "img"},
      {EnumTable::window::LayerWeapondFree, "LayerWeapondFree"},
      {EnumTable::window::LayerSettleOver, "LayerSettleOver"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value, expected);
}

}  // namespace
}  // namespace game_test
