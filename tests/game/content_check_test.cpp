// The content checks: the shipped pack passes, and each kind of fault is reported by file, row
// and id.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/content/content_check.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// Starts each test from the five shipped tables and the shipped settings, so a test replaces only
// the file it wants broken and the others stay valid. The tables are rebuilt from the in-memory
// files whenever they are asked for, which is how a file written inside a test takes effect.
class ContentCheck : public GameTest {
 protected:
  // The base SetUp has to run first: it replaces the table files with an empty set and clears the
  // settings assets, so anything written before it would be lost.
  void SetUp() override {
    GameTest::SetUp();
    for (const char* name : {"tbshop", "tbtrial", "tblevel", "tbprefab", "tbachievement"}) Files().Write(name, Shipped(name));
    SettingsAssets()["config/config_game"] = Shipped("../config_game");
  }
  // The name is resolved against config/table, which is why "../config_game" reaches
  // config/config_game.json. A file that cannot be opened gives an empty string.
  static std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(ZUN_ASSETS_DIR) + "/config/table/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The tables are built anew on each call and see the files as they are now. The settings object
  // is different: it keeps what it has loaded, so a settings asset must be replaced before its
  // first use in a test, or after config_game::Clear().
  std::vector<std::string> Faults() {
    Zun::cfg::Tables tables(Files().Loader());
    return CheckGameContent(tables, config_game::instance());
  }
};

TEST_F(ContentCheck, TheShippedTablesPass) {
  EXPECT_EQ(Faults(), std::vector<std::string>{});
  Zun::cfg::Tables tables(Files().Loader());
  EXPECT_EQ(tables.TbShop().RowCount(), 18u);
  EXPECT_EQ(tables.TbTrial().RowCount(), 4u);
  // Levels have just a lower bound, so the level table may grow without touching this test. A new
  // gun or trial row must change the exact counts here and in the summary text below.
  EXPECT_GE(tables.TbLevel().RowCount(), 3u);
  const std::string summary = ContentSummary(tables);
  EXPECT_NE(summary.find("tbshop 18 rows"), std::string::npos) << summary;
  EXPECT_NE(summary.find(", tbtrial 4 rows"), std::string::npos) << summary;
}

TEST_F(ContentCheck, TheShippedTrialHasTwoGunsToLendFromLevelThree) {
  // The first offers (at a level start of three at most) need a gun that is unlocked by then.
  Zun::cfg::Tables tables(Files().Loader());
  int early = 0;
  // Row 4 of the trial table holds gun ids, while rows 1 to 3 hold bonuses. An id without a shop
  // row gives null and is skipped; a gun with condition 3 is counted, one with condition 4 is not.
  for (int gun : tables.TbTrial().Get(4).list_value)
    if (const Zun::cfg::ShopTable* row = tables.TbShop().GetOrDefault(gun); row && row->condition <= 3) ++early;
  EXPECT_GE(early, 2);
}

// One broken file and the message it must cause. The text replaces the whole table, so rows left
// out are really absent, and the expected message may name another file than the replaced one.
struct Fault {
  const char* name;
  const char* file;
  const char* text;
  const char* expected;
};

class ContentFault : public ContentCheck, public ::testing::WithParamInterface<Fault> {};

// Only the first fault is compared, so the order of the checks matters. The rows of LevelGap carry
// neither role_hp nor map_id, yet the id order has to be what is reported first.
TEST_P(ContentFault, IsNamedByFileRowAndId) {
  Files().Write(GetParam().file, GetParam().text);
  const std::vector<std::string> faults = Faults();
  // Must stop the test here, because front() on an empty vector is undefined.
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front(), GetParam().expected);
}

constexpr const char* kGun = R"("shot_interval":1,"bullet_count_max":5,"cost_bullet":1)";

// In the messages the row is the position in the file counted from 0, so id 2 in second place is
// "row 1 (id 2)"; "row -" stands for a row that is not there. EndlessBelowTheTable breaks no level
// row: one level makes 2 the first endless level, and the shipped max_level_xlsx is not below
// that. Each name becomes part of a test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFault,
    ::testing::Values(
        Fault{"ZeroInterval", "tbshop", R"([{"id":1,"shot_interval":1,"bullet_count_max":5,"cost_bullet":1},{"id":2,"shot_interval":0,"bullet_count_max":5,"cost_bullet":1}])",
              "config/table/tbshop.json row 1 (id 2): shot_interval must be above 0"},
        Fault{"MissingRow", "tbshop", "[]", "config/table/tbshop.json row - (id 1): the row is missing"},
        Fault{"EmptyMagazine", "tbshop", R"([{"id":1,"shot_interval":1,"bullet_count_max":0,"cost_bullet":1}])",
              "config/table/tbshop.json row 0 (id 1): bullet_count_max must be at least 1"},
        Fault{"FreeBullets", "tbshop", R"([{"id":1,"shot_interval":1,"bullet_count_max":1,"cost_bullet":0}])",
              "config/table/tbshop.json row 0 (id 1): cost_bullet must be at least 1"},
        Fault{"LockedFirstGun", "tbshop", R"([{"id":1,"condition":2,"shot_interval":1,"bullet_count_max":1,"cost_bullet":1}])",
              "config/table/tbshop.json row 0 (id 1): condition must be at most 1 (the first gun is owned from the start)"},
        Fault{"NegativePrice", "tbshop", R"([{"id":1,"cost":-5,"shot_interval":1,"bullet_count_max":1,"cost_bullet":1}])",
              "config/table/tbshop.json row 0 (id 1): cost must be at least 0"},
        Fault{"NegativeCondition", "tbshop", R"([{"id":1,"condition":-1,"shot_interval":1,"bullet_count_max":1,"cost_bullet":1}])",
              "config/table/tbshop.json row 0 (id 1): condition must be at least 0"},
        Fault{"TrialBonusNotPositive", "tbtrial", R"([{"id":1,"list_value":[5,0]},{"id":2,"list_value":[1]},{"id":3,"list_value":[1]},{"id":4,"list_value":[1]}])",
              "config/table/tbtrial.json row 0 (id 1): list_value holds 0; bonuses must be above 0"},
        Fault{"TrialBonusNegative", "tbtrial", R"([{"id":1,"list_value":[5]},{"id":2,"list_value":[1]},{"id":3,"list_value":[-64]},{"id":4,"list_value":[1]}])",
              "config/table/tbtrial.json row 2 (id 3): list_value holds -64; bonuses must be above 0"},
        Fault{"TrialRowMissing", "tbtrial", R"([{"id":1,"list_value":[1]},{"id":2,"list_value":[1]},{"id":4,"list_value":[1]}])",
              "config/table/tbtrial.json row - (id 3): the row is missing"},
        Fault{"TrialEmptyList", "tbtrial", R"([{"id":1,"list_value":[1]},{"id":2,"list_value":[]},{"id":3,"list_value":[1]},{"id":4,"list_value":[1]}])",
              "config/table/tbtrial.json row 1 (id 2): list_value is empty"},
        Fault{"TrialUnknownGun", "tbtrial", R"([{"id":1,"list_value":[1]},{"id":2,"list_value":[1]},{"id":3,"list_value":[1]},{"id":4,"list_value":[2,55]}])",
              "config/table/tbtrial.json row 3 (id 4): list_value names 55, which is not a gun model (1..9)"},
        Fault{"TrialSkinRowNotAModel", "tbtrial", R"([{"id":1,"list_value":[1]},{"id":2,"list_value":[1]},{"id":3,"list_value":[1]},{"id":4,"list_value":[101,3]}])",
              "config/table/tbtrial.json row 3 (id 4): list_value names 101, which is not a gun model (1..9)"},
        Fault{"LevelGap", "tblevel", R"([{"id":1},{"id":2},{"id":4}])",
              "config/table/tblevel.json row 2 (id 4): the ids must run 1..3 in order; this row should be 3"},
        Fault{"NoLevels", "tblevel", "[]", "config/table/tblevel.json row - (id 1): the table has no levels"},
        Fault{"LevelEmptyHpRange", "tblevel", R"([{"id":1,"role_hp":[5,5],"map_id":"1"}])",
              "config/table/tblevel.json row 0 (id 1): role_hp must be two values, the first below the second"},
        Fault{"LevelOneHpValue", "tblevel", R"([{"id":1,"role_hp":[5],"map_id":"1"}])",
              "config/table/tblevel.json row 0 (id 1): role_hp must be two values, the first below the second"},
        Fault{"LevelNegativeCrowd", "tblevel", R"([{"id":1,"role_hp":[1,2],"role_count":-1,"map_id":"1"}])",
              "config/table/tblevel.json row 0 (id 1): role_count must be at least 0"},
        Fault{"LevelNegativeBoss", "tblevel", R"([{"id":1,"role_hp":[1,2],"boss_hp":-1,"map_id":"1"}])",
              "config/table/tblevel.json row 0 (id 1): boss_hp must be at least 0"},
        Fault{"LevelUnknownMap", "tblevel", R"([{"id":1,"role_hp":[1,2],"map_id":"9"}])",
              "config/table/tblevel.json row 0 (id 1): map_id \"9\" names no map template"},
        Fault{"EndlessBelowTheTable", "tblevel", R"([{"id":1,"role_hp":[1,2],"map_id":"1"}])",
              "config/config_game.json row 0 (id config_game): max_level_xlsx must be below the first endless level (2)"},
        Fault{"AchievementMissing", "tbachievement", R"([{"id":1,"condition":[1],"reward":[1]},{"id":2,"condition":[1],"reward":[1]},{"id":4,"condition":[1],"reward":[1]},{"id":5,"condition":[1],"reward":[1]}])",
              "config/table/tbachievement.json row - (id 3): the row is missing"},
        Fault{"AchievementWithoutTiers", "tbachievement", R"([{"id":1,"condition":[],"reward":[]}])",
              "config/table/tbachievement.json row 0 (id 1): condition is empty"},
        Fault{"AchievementShortOfRewards", "tbachievement", R"([{"id":1,"condition":[1,5,10],"reward":[10,20]}])",
              "config/table/tbachievement.json row 0 (id 1): reward has 2 values for 3 in condition"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentCheck, TuningValuesThatWouldEmptyABagAreFaults) {
  SettingsAssets()["config/config_game"] = R"({"floor_count":0,"ISoftCount":0,"max_level_xlsx":20})";
  // The whole list is compared, so max_level_xlsx 20 must itself pass: it has to lie below the
  // first endless level of the shipped table.
  EXPECT_EQ(Faults(), (std::vector<std::string>{"config/config_game.json row 0 (id config_game): floor_count must be at least 1",
                                                "config/config_game.json row 0 (id config_game): ISoftCount must be at least 1"}));
}

TEST_F(ContentCheck, EveryFaultIsAnErrorAndTheFirstEndsStartUp) {
  // With two level rows the first endless level is 3, so a max_level_xlsx of 2 adds no fault of
  // its own.
  SettingsAssets()["config/config_game"] = R"({"max_level_xlsx":2})";
  // Ids 2 and 3 stand where 1 and 2 belong, so both rows are at fault.
  Files().Write("tblevel", R"([{"id":2,"role_hp":[1,2],"map_id":"1"},{"id":3,"role_hp":[1,2],"map_id":"1"}])");
  Zun::cfg::Tables tables(Files().Loader());
  EXPECT_FALSE(ReportGameContent(tables, config_game::instance()));
  const std::string first = "config/table/tblevel.json row 0 (id 2): the ids must run 1..2 in order; this row should be 1";
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "[zun.error] content: " + first));
  // Counts the line of each fault. The summary has "2 faults; first:" between "content:" and the
  // path, so it does not match.
  EXPECT_EQ(Lines("content: config/table/tblevel.json").size(), 2u);
  EXPECT_FALSE(Lines("content: 2 faults; first: " + first).empty());

  // The second half shows that good content logs nothing, so the lines of the first half must go.
  lines.clear();
  // Without this the settings object would keep the values loaded above, and the asset put back on
  // the next line would not be read.
  config_game::Clear();
  SettingsAssets()["config/config_game"] = Shipped("../config_game");
  Files().Write("tblevel", Shipped("tblevel"));
  // A second set is needed, since the first was built from the broken level file.
  Zun::cfg::Tables good(Files().Loader());
  EXPECT_TRUE(ReportGameContent(good, config_game::instance()));
  EXPECT_TRUE(Lines("content:").empty());
}

}  // namespace
}  // namespace game_test
