/*
 * Checks the scripted player's decision rules on plain values, with no window or running game.
 * Most tests walk a table of cases and print the case on failure. Two small helpers replay
 * sequences: StopRun feeds views to a stop watch, and BookRun feeds sights to an attempt book and
 * collects the lines it reports.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/area_player.h"
#include "app/autoplay/attempt_book.h"
#include "app/autoplay/level_range.h"
#include "app/autoplay/placement_order.h"
#include "app/autoplay/skin_choice.h"
#include "app/autoplay/stop_watch.h"
#include "app/command_line.h"

namespace {

using autoplay::CellStep;

TEST(LevelRange, ReadsAToBAndNamesWhatIsBad) {
  std::string problem;
  const std::optional<LevelRange> range = parseLevelRange("1-12", problem);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 1);
  EXPECT_EQ(range->last, 12);
  // The list covers missing ends, a zero start, a reversed range, letters, and trailing text such
  // as "1-2x", which a parser that stops at the first non-digit would accept.
  for (const char* bad : {"", "3", "1-", "-2", "0-2", "2-1", "1-2x", "a-b", "1--2", "1-2-3"}) {
    // Clearing first keeps the message of the previous input from passing for this one.
    problem.clear();
    EXPECT_FALSE(parseLevelRange(bad, problem)) << bad;
    EXPECT_EQ(problem, std::string("bad level range: ") + bad + " (A-B expected, 1 <= A <= B)");
  }
}

TEST(LevelRange, TheCommandLineWantsARangeFromLevelOneWithAutoplay) {
  // An empty error marks a command line that must be accepted; otherwise the whole message has to
  // match.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--autoplay", "--levels", "1-2"}, ""},
      {{"--autoplay", "--levels", "2-3"},
       "--levels 2-3: the scripted player starts from an empty save, so the range must start at level 1"},
      {{"--autoplay"}, "--autoplay needs --levels 1-B"},
      {{"--levels", "1-2"}, "--levels needs --autoplay"},
      {{"--autoplay", "--levels", "1-0"}, "bad level range: 1-0 (A-B expected, 1 <= A <= B)"},
      {{"--autoplay", "--levels", "1-2", "--level-demo", "1"},
       "--autoplay plays alone: not with --level-demo, --level-bench, --input-script, --tap or --demo"},
      {{"--autoplay", "--levels", "1-6", "--stop-at", "fight"}, ""},
      {{"--autoplay", "--levels", "1-6", "--stop-at", "boss"}, "bad --stop-at boss: home, fight or settle expected"},
      {{"--autoplay", "--levels", "1-6", "--stop-at"}, "missing value after --stop-at"},
      {{"--stop-at", "home"}, "--stop-at needs --autoplay"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> args = c.args;
    // The cases leave out the program name, which parseCommandLine expects at index 0, so args[1]
    // in the failure text is the case's first option.
    args.insert(args.begin(), "mergeshoot");
    const CommandLine cl = parseCommandLine(static_cast<int>(args.size()), args.data());
    EXPECT_EQ(cl.error, c.error) << args[1] << " " << (args.size() > 2 ? args[2] : "");
    // An accepted autoplay line must also come out headless and with a clock epoch, though none of
    // the cases asks for either.
    if (cl.error.empty()) {
      EXPECT_TRUE(cl.headless && cl.clockEpoch);
    }
  }
}

// Starts from a board without room, so the cells a test frees are the sole candidates.
board::CellTable AllLocked() {
  board::CellTable cells{};
  for (auto& row : cells) row.fill(board::kLocked);
  return cells;
}

TEST(PlacementOrder, PowerColumnsFirstThenMagazineIntervalIncome) {
  // The single step {0, 0} is a one-cell block that covers just its anchor.
  const std::vector<CellStep> one{{0, 0}};
  // The first run's board: the bottom row's power cell.
  std::optional<board::Cell> cell = autoplay::choosePlacement(board::InitialCells(), one);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 6);
  EXPECT_EQ(cell->col, 0);
  // With the power columns taken, the magazine pair's lowest cell, though income has lower ones.
  board::CellTable cells = AllLocked();
  // One free cell each in a magazine, an interval and an income column. The magazine one sits
  // highest, so picking by row before column group would wrongly give row 6.
  cells[2][2] = cells[4][7] = cells[6][5] = board::kFree;
  cell = autoplay::choosePlacement(cells, one);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 2);
  EXPECT_EQ(cell->col, 2);
  // A block value covers the cell and the choice moves on: column 5, then column 7, then nothing
  // once the last is covered.
  cells[2][2] = 3;
  cell = autoplay::choosePlacement(cells, one);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->col, 5);
  cells[6][5] = 1;
  cell = autoplay::choosePlacement(cells, one);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->col, 7);
  cells[4][7] = 1;
  EXPECT_FALSE(autoplay::choosePlacement(cells, one));
}

TEST(PlacementOrder, AShapeFitsWholeAndCountsTheRanksOfAllItsCells) {
  // A domino reaching right.
  const std::vector<CellStep> domino{{0, 0}, {1, 0}};
  board::CellTable cells = AllLocked();
  cells[6][1] = cells[6][2] = board::kFree;  // half power, half magazine
  cells[3][2] = cells[3][3] = board::kFree;  // wholly magazine
  // Counting a power cell as 0 and a magazine cell as 1, the spot at row 6 sums to 1 and the one
  // at row 3 to 2, so the mixed spot wins. The all-power pair freed next sums to 0 and beats both.
  std::optional<board::Cell> cell = autoplay::choosePlacement(cells, domino);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 6);
  EXPECT_EQ(cell->col, 1);
  cells[5][0] = cells[5][1] = board::kFree;  // wholly power, though higher up
  cell = autoplay::choosePlacement(cells, domino);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 5);
  EXPECT_EQ(cell->col, 0);
  cells[5][1] = 2;  // a covered cell breaks the spot
  cell = autoplay::choosePlacement(cells, domino);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 6);
  // An anchor that is not the shape's first cell position: steps count from the anchor.
  const std::vector<CellStep> upward{{1, 1}, {1, 2}};
  cells = AllLocked();
  // The returned cell is the one under the first step, {1, 1}, at row 5. The step {1, 2} covers
  // row 4 above it, so a step's second number grows upwards while row numbers shrink.
  cells[5][4] = cells[4][4] = board::kFree;
  cell = autoplay::choosePlacement(cells, upward);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 5);
  EXPECT_EQ(cell->col, 4);
  // Off the table at the top edge: nowhere.
  cells = AllLocked();
  // With its first cell in row 0 the shape would need row -1. An empty shape, checked last, has no
  // spot even on a board with room.
  cells[0][0] = board::kFree;
  EXPECT_FALSE(autoplay::choosePlacement(cells, upward));
  EXPECT_FALSE(autoplay::choosePlacement(board::InitialCells(), {}));
}

TEST(PlacementOrder, TheBoardIsFullWithoutAFreeCellOrWhenNoWaitingBlockFits) {
  const std::vector<CellStep> one{{0, 0}};
  const std::vector<CellStep> domino{{0, 0}, {1, 0}};
  board::CellTable single = AllLocked();
  single[6][3] = board::kFree;
  // With nothing waiting, the board is full when no cell is free. With blocks waiting, it is full
  // when none of them fits, so a single block that fits the one free cell outweighs the domino
  // that doesn't.
  const struct {
    const char* what;
    board::CellTable cells;
    std::vector<std::vector<CellStep>> waiting;
    bool full;
  } cases[] = {
      {"no free cell, empty slots", AllLocked(), {}, true},
      {"free cells, empty slots", board::InitialCells(), {}, false},
      {"one free cell, a domino waits", single, {domino}, true},
      {"one free cell, a domino and a single block wait", single, {domino, one}, false},
      {"room for the domino", board::InitialCells(), {domino}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(autoplay::boardFull(c.cells, c.waiting), c.full) << c.what;
}

TEST(AreaChoice, TheCheapestAreaForGoldThatTheWalletPays) {
  using autoplay::AreaOffer;
  // id, cost, for gold
  const std::vector<AreaOffer> offers = {{1, 20, false}, {2, 600, true}, {5, 300, true}, {6, 300, true}, {9, 3000, true}};
  // The price limit is inclusive: 300 gold buys area 5 and 299 buys nothing, even though area 1
  // costs 20, because that one isn't sold for gold.
  const struct {
    long long gold;
    std::optional<int> want;
  } cases[] = {
      {10000, 5},  // the cheapest; 6 costs the same but comes later; 1 opens by level, not gold
      {300, 5},
      {299, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<AreaOffer> choice = autoplay::chooseArea(offers, c.gold);
    // The choice is reduced to its id so that "no area" can be compared with nullopt.
    EXPECT_EQ(choice ? std::optional<int>(choice->id) : std::nullopt, c.want) << c.gold;
  }
}

/// A stop of level 6 fed with views frame by frame.
struct StopRun {
  autoplay::StopWatch watch;
  /// Feeds views until the watch stops; the index of the stopping feed, or -1. `drawn` gets
  /// whether each stepped frame was to be drawn.
  int feed(const std::vector<autoplay::StopView>& views, std::vector<bool>& drawn) {
    for (size_t i = 0; i < views.size(); ++i) {
      // The watch is asked about a view before the next step is recorded, so a stop at index 2
      // leaves two entries in `drawn`.
      if (watch.reached(views[i])) return static_cast<int>(i);
      drawn.push_back(watch.drawNext());
    }
    return -1;
  }
};

// Home and settlement stay at their defaults, so just the fight state can bring about a stop.
autoplay::StopView fightView(int level, int wave, bool walking, int alive, int bullets) {
  return {.level = level, .fight = autoplay::FightState{wave, walking, alive, bullets}};
}

TEST(StopWatch, StopsOnlyInADrawnFrameAndDrawsTheFramesNearTheStop) {
  using autoplay::StopView;
  const StopView homeWaiting{.level = 6, .homeWaitsToStart = true};
  const StopView settling{.level = 6, .wonShown = true};
  const StopView settled{.level = 6, .wonShown = true, .wonFullyShown = true};
  // In the first fight case wave 1 is not drawn; wave 2 with a crowd of 10 is, first standing,
  // then walking with 1 bullet; 2 bullets complete the conditions and stop it at index 3. In the
  // next case index 1 meets them too, but its frame was not drawn, so the stop waits for index 2.
  const struct {
    const char* what;
    StopPoint at;
    std::vector<StopView> views;
    int stopsAt;
    std::vector<bool> drawn;  // the frames stepped before the stop
  } cases[] = {
      {"home: the waiting frame is drawn, then the stop", StopPoint::Home,
       {StopView{.level = 6}, homeWaiting, homeWaiting}, 2, {false, true}},
      {"home of another level", StopPoint::Home, {StopView{.level = 5, .homeWaitsToStart = true}}, -1, {false}},
      {"fight: drawn from the second wave on, stopped at its first full frame", StopPoint::Fight,
       {fightView(6, 1, true, 9, 4), fightView(6, 2, false, 10, 3), fightView(6, 2, true, 10, 1),
        fightView(6, 2, true, 10, 2)},
       3, {false, true, true}},
      {"fight: a stop in an undrawn frame waits one frame", StopPoint::Fight,
       {fightView(6, 1, true, 9, 4), fightView(6, 2, true, 10, 2), fightView(6, 2, true, 9, 2)}, 2, {false, true}},
      {"fight: a crowd below five is no stop, nor near one", StopPoint::Fight,
       {fightView(6, 2, true, 4, 9), fightView(6, 2, true, 4, 9)}, -1, {false, false}},
      {"fight: the first wave is no stop", StopPoint::Fight, {fightView(6, 1, true, 20, 9)}, -1, {false}},
      {"fight of another level", StopPoint::Fight, {fightView(5, 2, true, 20, 9), fightView(5, 2, true, 20, 9)}, -1,
       {false, false}},
      {"settle: drawn while fading in, stopped once fully shown", StopPoint::Settle,
       {StopView{.level = 6}, settling, settling, settled}, 3, {false, true, true}},
  };
  for (const auto& c : cases) {
    // A fresh watch per case, because it remembers whether the last frame was to be drawn.
    StopRun run{autoplay::StopWatch(c.at, 6)};
    std::vector<bool> drawn;
    EXPECT_EQ(run.feed(c.views, drawn), c.stopsAt) << c.what;
    EXPECT_EQ(drawn, c.drawn) << c.what;
  }
  // The line is made from the stop point, the level and the given frame number, without a view
  // having been fed.
  EXPECT_EQ(autoplay::StopWatch(StopPoint::Settle, 6).stoppedLine(1234), "autoplay stopped at settle of level 6 frame 1234");
}

/// Plays sights into a book and keeps its lines.
struct BookRun {
  std::vector<std::string> lines;
  // The callback captures this, so a BookRun has to stay where it was built: a copy's book would
  // write into the first object's lines.
  autoplay::AttemptBook book{LevelRange{1, 2}, [this](const std::string& l) { lines.push_back(l); }};

  void frames(int n, autoplay::Sight s) {
    // Feeding ends once the book is done, so the frame totals below also show when that happened.
    for (int i = 0; i < n && !book.done(); ++i) book.observe(s);
  }
  /// One attempt: home, the level, its settlement, home again.
  void attempt(int level, bool win, long long goldAfter) {
    // The attempt takes 10 home, 100 level, 20 settlement and 1 closing home frame, 131 in all,
    // the number expected in the lines.
    autoplay::Sight home{.homeOpen = true, .topWindow = "LayerMain", .level = level, .gun = 1};
    frames(10, home);
    autoplay::Sight playing{.levelOpen = true, .topWindow = "LayerGame", .level = level, .gun = 1};
    frames(100, playing);
    playing.level = level + 7;  // later reads do not change the attempt's level
    autoplay::Sight settle = playing;
    (win ? settle.wonShown : settle.lostShown) = true;
    frames(20, settle);
    // Gold is set just for the closing home frame, so the reported amount must be read after the
    // return home.
    home.gold = goldAfter;
    frames(1, home);
  }
};

// A loss keeps the player on level 2 and the next try is attempt 2. The summary counts levels, not
// attempts: level 2 was won in the end, so lost is 0 although one attempt failed, and 3 attempts
// of 131 frames give 393.
TEST(AttemptBook, CountsAttemptsWinsAndLossesLevelByLevel) {
  BookRun run;
  run.attempt(1, true, 700);
  run.attempt(2, false, 700);
  run.attempt(2, true, 1000);
  EXPECT_TRUE(run.book.done());
  EXPECT_TRUE(run.book.allWon());
  run.book.finish(0);
  const std::vector<std::string> expected{
      "autoplay level 1 win attempt 1 frames 131 gold 700 gun 1 trial 0",
      "autoplay level 2 loss attempt 1 frames 131 gold 700 gun 1 trial 0",
      "autoplay level 2 win attempt 2 frames 131 gold 1000 gun 1 trial 0",
      "autoplay levels 1-2 won 2 lost 0 errors 0 attempts 3 frames 393"};
  EXPECT_EQ(run.lines, expected);
}

TEST(AttemptBook, ThreeLossesEndTheRunAndALongAttemptIsStuck) {
  BookRun lost;
  // Three losses on level 1 count as one lost level. The total of 393 frames shows that the book
  // was not done before the third settlement, and level 2 is never tried.
  for (int i = 0; i < 3; ++i) lost.attempt(1, false, 500);
  EXPECT_TRUE(lost.book.done());
  EXPECT_FALSE(lost.book.allWon());
  // The argument is the error count, printed as given; it does not alter won or lost.
  lost.book.finish(2);
  EXPECT_EQ(lost.lines.back(), "autoplay levels 1-2 won 0 lost 1 errors 2 attempts 3 frames 393");

  BookRun stuck;
  stuck.attempt(1, true, 700);
  // Level 2 never opens here, so the attempt runs into the frame limit. Of the 20132 frames
  // reported, 131 belong to level 1, leaving 20001 for this attempt; the spare views are not fed
  // once the book is done.
  stuck.frames(autoplay::AttemptBook::kFrameLimit + 5,
               {.homeOpen = true, .topWindow = "LayerWeaponTrial", .level = 2});
  EXPECT_TRUE(stuck.book.done());
  EXPECT_FALSE(stuck.book.allWon());
  stuck.book.finish(1);
  // The stuck line takes the place of a win or loss line and names the top window. The attempt is
  // counted, but its level is neither won nor lost.
  ASSERT_EQ(stuck.lines.size(), 3u);
  EXPECT_EQ(stuck.lines[1], "autoplay level 2 stuck attempt 1 window LayerWeaponTrial");
  EXPECT_EQ(stuck.lines[2], "autoplay levels 1-2 won 1 lost 0 errors 1 attempts 2 frames 20132");
}

TEST(SkinChoice, TheStrongestUnlockedUnownedSkinAboveTheEquippedOneThatTheGoldPays) {
  using autoplay::SkinOffer;
  // id, hurt, cost, locked, owned
  const std::vector<SkinOffer> offers = {
      {1, 10, 0, false, true},      {2, 20, 300, false, false}, {3, 40, 900, false, false},
      {4, 60, 500, true, false},    {5, 80, 400, false, true},  {6, 30, 600, false, false},
  };
  // With power 10 equipped, skins 2, 3 and 6 remain. Ample gold picks 3 with power 40; 899 gold
  // can't pay its 900, so 6 with power 30 beats the cheaper 2 with 20; 299 gold pays for none.
  const struct {
    int equippedHurt;
    long long gold;
    std::optional<int> want;
  } cases[] = {
      {10, 10000, 3},        // the locked 4 and the owned 5 are passed over
      {10, 899, 6},          // 3 costs more than the gold
      {10, 299, std::nullopt},
      {40, 10000, std::nullopt},  // nothing stronger than the equipped one is for sale
      {30, 10000, 3},        // equal power is no gain: 6 is not bought over an equipped 30
  };
  for (const auto& c : cases)
    EXPECT_EQ(autoplay::chooseSkin(offers, c.equippedHurt, c.gold), c.want) << c.equippedHurt << " " << c.gold;
  // On equal power and cost the earlier offer wins.
  const std::vector<SkinOffer> tie = {{7, 50, 100, false, false}, {8, 50, 100, false, false}};
  EXPECT_EQ(autoplay::chooseSkin(tie, 0, 1000), 7);
}

}  // namespace
