// The prize wheel module over the real storage, wallet, tables and clock: when spins are free,
// which rows are shown and drawn, what a win pays and counts, and the saved record.

#include <map>
#include <string>
#include <vector>

#include "kernel/events/i_event_common.h"
#include "services/pay/i_pay_common.h"
#include "tests/services/wheel_fixture.h"

namespace Zun::Testing {
namespace {

using Mode = DialPlayMode;

// Drives one prize wheel through the module's own calls and reads the effects back from its
// queries, the wallet and the stored record. Settings and prize rows have to be in place before
// the module is made, so tests write them ahead of Start, Restart or Reload. Wins are mostly
// credited directly through Win, while RandomReward is called where the draw itself is under test;
// a draw alone counts no win. The clock, the preferences and the random source are shared with the
// fixture, so a test moves time or picks by hand.
class WheelModuleTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    // Two sectors of equal weight serve the tests that don't care about the prizes; a later
    // UseRows before Start overwrites this same table file.
    UseRows({PrizeRow(1, 1, 45, "gold", 100, 1), PrizeRow(2, 2, 45, "diamond", 5, 1)});
  }
  /// Draws made with a fixed sequence of picks (each the lowest value of its range plus the next one).
  void PicksFrom(std::vector<int64_t> offsets) {
    // The list must not be empty, because the index is taken modulo its size.
    picks_ = std::move(offsets);
    next_ = 0;
    TMath::SetRandomSource([this](int64_t lo, int64_t hi) {
      const int64_t offset = picks_[next_++ % picks_.size()];
      // The upper bound is exclusive, so a large offset is held at hi - 1: in the range 0 to 5 an
      // offset of 4 gives 4, and so does 9.
      return std::min(lo + offset, hi - 1);
    });
  }
  /// The framework started again over another prize table.
  void Reload(const std::string& table) {
    // The order matters: the old module goes first, then the file is replaced and loaded resources
    // are dropped, so that Start reads the new table and not a copy kept from the last run.
    ModuleEntry::Shutdown();
    content.write("config/table/tbmoudledialtrun.json", table);
    resources().unloadAll();
    Start();
  }
  // EventNow is used so that a test can read the new day's counts on the next line without running
  // a frame.
  void NewDay() { zun::events()->EventNow(zun::events()->EventType().Global_Event_NewDay); }
  /// A win of row `id` of wheel 0.
  void Win(int id, Mode mode) {
    // Credits the row without a draw, so its weight plays no part; an id that isn't in the wheel
    // fails the test instead of passing silently.
    for (const auto& row : wheel().dGroupInfo[0])
      if (row->id == id) return wheel().GainRewardToBag(row, mode);
    ADD_FAILURE() << "no row " << id;
  }

 private:
  std::vector<int64_t> picks_;
  size_t next_ = 0;
};

TEST_F(WheelModuleTest, ATimerWheelIsFreeItsIntervalAfterCreationAndAfterEachFreeSpinAndARestartRestartsIt) {
  Start();
  EXPECT_FALSE(wheel().IsFree(0));
  EXPECT_EQ(wheel().GetFreeCount(0), 0);
  // The bound is inclusive: at 119 s the 120 s interval is still running, and one second later the
  // spin is free.
  AdvanceClock(119);
  EXPECT_FALSE(wheel().IsFree(0));
  AdvanceClock(1);
  EXPECT_TRUE(wheel().IsFree(0));
  wheel().onCheckFree();
  EXPECT_EQ(wheel().GetFreeCount(0), 1);

  Win(1, Mode::free);
  EXPECT_FALSE(wheel().IsFree(0)) << "a free spin starts the interval again";
  EXPECT_EQ(wheel().GetFreeCount(0), 0);
  // The start of the new interval is kept in whole seconds, while the test clock counts
  // milliseconds.
  EXPECT_EQ(wheel().GetPreFreeTime(0), nowMs / 1000);
  AdvanceClock(120);
  EXPECT_TRUE(wheel().IsFree(0));

  // The free spin is due at this point, so a video win that touched the free time would show up as
  // IsFree turning false.
  Win(2, Mode::video);
  EXPECT_TRUE(wheel().IsFree(0)) << "a video spin leaves the free time alone";
  EXPECT_EQ(wheel().GetLocalData(0)->iAdGain, 1);

  Restart();
  EXPECT_FALSE(wheel().IsFree(0)) << "each run counts its first interval from the module's creation";
  EXPECT_EQ(wheel().GetLocalData(0)->iAdGain, 1) << "the rest of the record is kept";
  AdvanceClock(120);
  EXPECT_TRUE(wheel().IsFree(0));
}

TEST_F(WheelModuleTest, ACountWheelGivesItsFreeSpinsADayAndTheFilterCanKeepEverySpinPaid) {
  // With bTimeFree false the daily count decides instead of an interval, so this test never moves
  // the clock.
  UseSettings(R"({"bOpenModule": true, "lInfo": [{"iTurnId": 0, "bTimeFree": false, "iFree_count": 3}]})");
  Start();
  std::vector<int> counts;
  for (int i = 0; i < 4; ++i) {
    counts.push_back(wheel().GetFreeCount(0));
    EXPECT_EQ(wheel().IsFree(0), i < 3);
    // The fourth pass makes no win; it just reads the used-up state, which gives the counts 3, 2,
    // 1, 0.
    if (i < 3) Win(1, Mode::free);
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
  NewDay();
  EXPECT_EQ(wheel().GetFreeCount(0), 3);
  EXPECT_TRUE(wheel().IsFree(0));

  std::vector<std::pair<int, bool>> asked;
  // The filter receives the wheel id and the answer worked out so far, and what it returns
  // replaces that answer. The recorded pair {0, true} shows that the spin was free until the
  // filter refused it.
  wheel().Seton_IsFree_Use([&](int typeId, bool free) {
    asked.emplace_back(typeId, free);
    return false;
  });
  EXPECT_FALSE(wheel().IsFree(0));
  EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(WheelModuleTest, CountWheelsWithoutFreeSpins) {
  // A negative count must behave like 0 and must not come out of GetFreeCount as -1.
  for (const char* count : {"0", "-1"}) {
    SCOPED_TRACE(count);
    UseSettings(std::string(R"({"bOpenModule": true, "lInfo": [{"iTurnId": 0, "bTimeFree": false, "iFree_count": )") +
                count + "}]}");
    // Settings are read when the module is made, so a restart is needed for each count.
    Restart();
    EXPECT_FALSE(wheel().IsFree(0));
    EXPECT_EQ(wheel().GetFreeCount(0), 0);
  }
}

// A row's `absolute` list names the draw numbers on which it must come out, and the draw number is
// the wheel's wins plus one: after two wins of row 2 the next draw is number 3, so "[3]" forces
// row 1. In these tables row 2 holds the sole weight, so any other row drawn can only have been
// forced.
TEST_F(WheelModuleTest, ForcedDraws) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> winsBefore;  // shown rows won before the draw
    int expected;                 // 0: not forced, the weighted draw decides (here row 2)
  };
  const Case cases[] = {
      {"absolute [1] wins the first spin",
       {PrizeRow(1, 1, 45, "gold", 1, 0, -1, "[1]"), PrizeRow(2, 2, 45, "gold", 2, 1)}, {}, 1},
      {"its draw number is the wins plus one",
       {PrizeRow(1, 1, 45, "gold", 1, 0, -1, "[3]"), PrizeRow(2, 2, 45, "gold", 2, 1)}, {2, 2}, 1},
      {"another draw number is not forced",
       {PrizeRow(1, 1, 45, "gold", 1, 0, -1, "[1]"), PrizeRow(2, 2, 45, "gold", 2, 1)}, {2}, 0},
      {"a first row without a list blocks forcing",
       {PrizeRow(2, 1, 45, "gold", 2, 1), PrizeRow(3, 2, 45, "gold", 3, 0, -1, "[1]")}, {}, 0},
      {"an empty list does not end the walk",
       {PrizeRow(1, 1, 45, "gold", 1, 0, -1, "[]"), PrizeRow(2, 2, 45, "gold", 2, 1), PrizeRow(3, 3, 45, "gold", 3, 0, -1, "[1]")},
       {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wins left in the record by the previous case would shift the draw number, and "[1]" would no
    // longer match.
    prefs->remove("App_ModuleDialTurnCoreData");
    std::string rows;
    for (const std::string& row : c.rows) rows += (rows.empty() ? "" : ",") + row;
    Reload("[" + rows + "]");
    for (int id : c.winsBefore) Win(id, Mode::none);
    const auto drawn = wheel().RandomReward(0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->id, c.expected ? c.expected : 2);
  }
}

// Both lists contain draw number 1, and since none of the 200 draws is credited, the number stays
// 1 throughout. An even choice gives about 100 each, so the bound of 50 leaves wide room for
// chance.
TEST_F(WheelModuleTest, TwoRowsForcedOnTheSameDrawNumberBothComeOut) {
  UseRows({PrizeRow(1, 1, 45, "gold", 1, 1, -1, "[1]"), PrizeRow(2, 2, 45, "gold", 2, 1, -1, "[1, 2]")});
  Start();
  std::map<int, int> seen;
  for (int i = 0; i < 200; ++i) ++seen[wheel().RandomReward(0)->id];
  EXPECT_GT(seen[1], 50);
  EXPECT_GT(seen[2], 50);
}

TEST_F(WheelModuleTest, WeightedDraws) {
  struct Case {
    const char* name;
    std::vector<int> rates;
    std::vector<double> shares;  // of 10,000 seeded draws, by row
  };
  const Case cases[] = {
      {"equal weights split about evenly", {1, 1}, {0.5, 0.5}},
      {"only the weighted row", {0, 5, 0}, {0, 1, 0}},
      {"all weights 0 give the first row", {0, 0, 0}, {1, 0, 0}},
      {"weights 1 and 3", {1, 3}, {0.25, 0.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rows;
    for (size_t i = 0; i < c.rates.size(); ++i)
      rows += (rows.empty() ? "" : ",") + PrizeRow(int(i) + 1, int(i) + 1, 45, "gold", 1, c.rates[i]);
    // The fixed seed makes the shares repeatable. With 10,000 draws the standard deviation of a
    // share near 0.5 is about 0.005, so the tolerance of 0.02 is roughly four of them.
    player.random().setSeed(99);
    Reload("[" + rows + "]");
    std::vector<int> drawn(c.rates.size());
    // Ids run from 1 in table order, so id - 1 is the index of the row's weight.
    for (int i = 0; i < 10000; ++i) ++drawn[size_t(wheel().RandomReward(0)->id - 1)];
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i] / 10000.0, c.shares[i], 0.02) << "row " << i + 1;
  }
}

// Weights 2 and 3 give running totals 2 and 5. Picks 0 and 1 lie below 2 and take row 1; pick 2
// isn't below 2, so it moves on to row 2, as does 4, the last pick of the range.
TEST_F(WheelModuleTest, TheWeightedDrawTakesTheFirstRunningTotalAboveThePick) {
  UseRows({PrizeRow(1, 1, 45, "gold", 1, 2), PrizeRow(2, 2, 45, "gold", 2, 3)});
  Start();
  const std::pair<int64_t, int> picks[] = {{0, 1}, {1, 1}, {2, 2}, {4, 2}};
  for (const auto& [pick, id] : picks) {
    PicksFrom({pick});
    EXPECT_EQ(wheel().RandomReward(0)->id, id) << "pick " << pick;
  }
}

TEST_F(WheelModuleTest, ARowThatReachedItsWinsHandsItsSectorToTheNextIdAndWinsAreKeptByRowId) {
  // Row 3 stands before row 2 in the table and shares sector 2 with it, so showing row 2 first
  // proves that the id decides and not the table order.
  UseRows({PrizeRow(1, 1, 45, "gold", 100, 1), PrizeRow(3, 2, 45, "diamond", 50, 1, 1),
           PrizeRow(2, 2, 45, "gold", 2000, 1, 2), PrizeRow(4, 3, 45, "gold", 7, 1, 1)});
  Start();
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 4})) << "per sector the lowest id, sectors by their first row";
  Win(2, Mode::video);
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 4}));
  Win(2, Mode::video);
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3, 4})) << "row 2 had its two wins";
  Win(4, Mode::video);
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3})) << "a sector with no row left goes";
  EXPECT_EQ(wheel().GetLocalData(0)->dGain, (std::map<int32_t, int32_t>{{2, 2}, {4, 1}}));
  // The dial count is the sum over the rows' wins: two of row 2 and one of row 4.
  EXPECT_EQ(wheel().GetDialCount(0), 3);

  // Builds row 2 afresh, with its limit of two wins already reached, to credit a row that its
  // sector has stopped showing.
  wheel().GainRewardToBag(std::make_shared<cfg::ModuleDialTrunTable>(2, 0, 2, 45, "gold", 1, 1, 2, std::nullopt),
                          Mode::video);
  EXPECT_EQ(wheel().GetDialCount(0), 3) << "a row no longer shown is paid but not counted";

  wheel().Seton_IsAddGrid_toDialTurn([](int id) { return id != 1; });
  // Row 3 may be won once, so this win empties sector 2; with sector 3 gone and row 1 filtered
  // out, nothing is left to show.
  Win(3, Mode::video);
  EXPECT_EQ(ShownIds(), (std::vector<int>{})) << "the filter leaves row 1 out";
}

TEST_F(WheelModuleTest, AWinPaysGoldAndDiamondsThroughTheWalletAndOtherItemsNot) {
  UseRows({PrizeRow(1, 1, 45, "gold", 100, 1), PrizeRow(2, 2, 45, "diamond", 5, 1), PrizeRow(3, 3, 45, "key", 9, 1)});
  Start();
  IPayCommon& pay = *zun::pay();
  const double gold = pay.GetGold(), diamond = pay.GetDiamond();
  for (int id : {1, 2, 3}) Win(id, Mode::video);
  Run(0.5f);  // the wallet's credit delay
  EXPECT_EQ(pay.GetGold(), gold + 100);
  EXPECT_EQ(pay.GetDiamond(), diamond + 5);
  // The key leaves both balances alone, yet its win counts like the other two.
  EXPECT_EQ(wheel().GetDialCount(0), 3);
}

TEST_F(WheelModuleTest, TheRecordIsSavedUnderTheModuleKeyByWheelId) {
  Start();
  // The call makes sure the module exists, since making it is what writes the first record.
  wheel();
  EXPECT_EQ(Record(), R"({"0":{"iOpenTime":-1,"iFreeTime":)" + std::to_string(nowMs / 1000) +
                          R"(,"dGain":{},"iFreeGain":0,"bFree":false,"iAdGain":0}})");
  Win(1, Mode::free);
  EXPECT_NE(Record().find(R"("dGain":{"1":1},"iFreeGain":1)"), std::string::npos) << Record();
}

TEST_F(WheelModuleTest, AnUnreadableRecordIsNamedAndTheWheelsStartAfresh) {
  // The broken text has to be stored before Start, so that the module meets it on its first load.
  prefs->set("App_ModuleDialTurnCoreData", "{not json");
  Start();
  wheel();
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "the stored ModuleDialTurnCoreData is unreadable")) ;
  ASSERT_NE(wheel().GetLocalData(0), nullptr);
  EXPECT_EQ(wheel().GetDialCount(0), 0);
}

TEST_F(WheelModuleTest, AClosedModuleOrAnUnknownWheelGivesNothing) {
  UseSettings(R"({"bOpenModule": false})");
  Start();
  // Wheel 0 has prize rows but the closed module doesn't open it, and wheel 7 exists nowhere; both
  // must give the same empty answers.
  for (const int typeId : {0, 7}) {
    SCOPED_TRACE(typeId);
    EXPECT_FALSE(wheel().IsFree(typeId));
    EXPECT_EQ(wheel().GetFreeCount(typeId), 0);
    EXPECT_EQ(wheel().GetDialCount(typeId), 0);
    EXPECT_EQ(wheel().GetPreFreeTime(typeId), 0);
    EXPECT_TRUE(wheel().GetShowGroup(typeId).empty());
    EXPECT_EQ(wheel().GetShowGroupById(typeId, 1), nullptr);
    EXPECT_EQ(wheel().RandomReward(typeId), nullptr);
    EXPECT_EQ(wheel().GetLocalData(typeId), nullptr);
    wheel().ShowDailTurn(typeId);
  }
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "ModuleDialTurnConfig bOpenModule == false"));
  EXPECT_TRUE(wheel().IsInitEnd(false));
  EXPECT_EQ(Record(), "");
  // A window takes some frames to appear, so time is run before its absence is checked.
  Run(0.2f);
  EXPECT_EQ(windows->GetShowWindow("NotifyDialCircle"), nullptr);

  UseSettings(kTimerWheel);
  // The restart makes a module that reads the open settings, which list wheel 0 alone.
  Restart();
  EXPECT_EQ(wheel().RandomReward(7), nullptr);
  wheel().ShowDailTurn(7);
  EXPECT_EQ(wheel().GetLocalData(7), nullptr) << "a wheel without settings is not opened";
}

}  // namespace
}  // namespace Zun::Testing
