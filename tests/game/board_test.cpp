// The merge board: layout and areas, placement on the cells, bonuses and the level's gun.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/board/board_cells.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using kiosa::Vec3;

// Gives board tests a map_manager and direct access to the cell table. Cells returns a reference
// to the table the game code itself uses, so a test can plant values in it and see the manager's
// writes at once.
class Board : public GameTest {
 protected:
  // Creates the manager on first use and returns the same one for the rest of the test; tests that
  // need only the table or the grid info never make one.
  map_manager& Manager() {
    if (!manager_) manager_ = kiosa::SceneObject::create("map_manager")->addComponent<map_manager>();
    return *manager_;
  }
  static board::CellTable& Cells() { return config_grid_info::lKeySmallInfo(); }
  // Frees every cell, locked areas included, for tests whose positions would otherwise fall on
  // locked cells.
  static void OpenAll() {
    for (auto& row : Cells()) row.fill(board::kFree);
  }

 private:
  map_manager* manager_ = nullptr;
};

TEST_F(Board, TheInitialLayoutHasTwentyFreeCellsAndNineLockedAreas) {
  int freeCells = 0;
  for (const auto& row : Cells())
    for (int v : row) freeCells += v == board::kFree;
  EXPECT_EQ(freeCells, 20);
  EXPECT_EQ(Cells()[6], (std::array<int, 8>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Cells()[4], (std::array<int, 8>{0, 0, 0, 0, -1, -1, -1, -1}));
  EXPECT_EQ(Cells()[2], (std::array<int, 8>{0, 0, -1, -1, -1, -1, -1, -1}));
  int areaCells = 0;
  // An area is named by its top left cell and covers two by two cells, so nine areas give 36
  // locked cells. With the 20 free ones that fills the 7 rows of 8.
  for (const board::Area& area : board::Areas())
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) areaCells += Cells()[area.row + r][area.col + c] == board::kLocked;
  EXPECT_EQ(areaCells, 36);
}

TEST_F(Board, RowTextsShowLockedFreeAndEveryBlockLevel) {
  EXPECT_EQ(board::RowText(Cells(), 0), "########");
  EXPECT_EQ(board::RowText(Cells(), 2), "..######");
  EXPECT_EQ(board::RowText(Cells(), 6), "........");
  // Levels 1 to 9 are shown as digits and 10 to 12 as A to C.
  Cells()[6] = {1, 9, 10, 11, 12, 13, 0, -1};
  EXPECT_EQ(board::RowText(Cells(), 6), "19ABC?.#") << "a level past 12 comes only from a damaged save";
}

struct Spot {
  const char* name;
  float x, y;  // the block's position (one cell, no offset)
  bool fits;
  int row, col;  // the covered cell when it fits
};

class Placement : public Board, public ::testing::WithParamInterface<Spot> {};

// Cells are 80 wide, so the column is a / 80 and the row 6 - b / 80, both rounded down, with a and
// b as worked out below. For LastColumn, 639.9 / 80 gives column 7, and for TopRow, 559.9 / 80
// gives 6 and so row 0. The lower edges belong to the board and the upper ones, 640 and 560, do
// not.
TEST_P(Placement, SingleCellBlocksFitInsideTheFreeCells) {
  OpenAll();
  const Spot& s = GetParam();
  const merge_info info = Manager().placeBlock({s.x, s.y, 0}, {{0, 0, 0}}, 1);
  EXPECT_EQ(info.bPlace, s.fits);
  if (!s.fits) return;
  // The block is written at the snapped position rather than the raw one, so this also shows that
  // snapping stays in the same cell.
  ASSERT_TRUE(Manager().updateBlockInfo(info.place_pos, {{0, 0, 0}}, 5));
  EXPECT_EQ(Cells()[s.row][s.col], 5);
}

// With the origin (-280, -240): a = x + 40 + 280, b = y + 40 + 240.
INSTANTIATE_TEST_SUITE_P(Edges, Placement,
                         ::testing::Values(Spot{"OriginCell", -280, -240, true, 6, 0},
                                           Spot{"LastColumn", 319.9f, -240, true, 6, 7},      // a = 639.9
                                           Spot{"PastTheRightEdge", 320, -240, false, 0, 0},  // a = 640
                                           Spot{"LeftEdge", -320, -240, true, 6, 0},          // a = 0
                                           Spot{"PastTheLeftEdge", -320.1f, -240, false, 0, 0},
                                           Spot{"TopRow", -280, 279.9f, true, 0, 0},          // b = 559.9
                                           Spot{"PastTheTop", -280, 280, false, 0, 0},
                                           Spot{"BelowTheBottom", -280, -280.1f, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Board, TheOriginCellSnapsToTheOrigin) {
  // The point is 9 right of and 11 below the cell's centre, well within half a cell, 40.
  const merge_info info = Manager().placeBlock({-271, -251, 0}, {{0, 0, 0}}, 1);
  EXPECT_TRUE(info.bPlace);
  EXPECT_EQ(info.place_pos, (Vec3{-280, -240, 0}));
  EXPECT_EQ(info.posX, 0);
  EXPECT_EQ(info.posY, 0);
}

TEST_F(Board, LockedOrCoveredCellsRefuseButStillGiveTheSnappedPosition) {
  // A domino whose second cell is over the locked cell at row 4, column 4.
  const board::Shape domino{{0, 0, 0}, {80, 0, 0}};
  // The first cell is free: (-35 + 320) / 80 gives column 3 and (-83 + 280) / 80 gives 2. So posX
  // is the column, and posY counts rows from the bottom, 2 being table row 4.
  merge_info info = Manager().placeBlock({-40 + 5, -80 - 3, 0}, domino, 4);
  EXPECT_FALSE(info.bPlace);
  EXPECT_EQ(info.place_pos, (Vec3{-40, -80, 0}));
  EXPECT_EQ(info.posX, 3);
  EXPECT_EQ(info.posY, 2);

  ASSERT_TRUE(Manager().updateBlockInfo({-120, -240, 0}, {{0, 0, 0}}, 2));  // row 6, column 2
  info = Manager().placeBlock({-125, -236, 0}, domino, 1);
  EXPECT_FALSE(info.bPlace) << "a covered cell";
  EXPECT_EQ(info.place_pos, (Vec3{-120, -240, 0}));
  // An offset anchor snaps so that the anchor cell sits on its centre.
  info = Manager().placeBlock({-300, -240, 0}, {{20, 80, 0}}, 1);
  // The anchor cell lies at (-300 + 20, -240 + 80) = (-280, -160), already the centre of row 5,
  // column 0, so the position does not move.
  EXPECT_EQ(info.place_pos, (Vec3{-300, -240, 0}));
  EXPECT_TRUE(info.bPlace);
}

TEST_F(Board, WritingAndClearingFollowTheShape) {
  const board::Shape domino{{0, 0, 0}, {80, 0, 0}};
  ASSERT_TRUE(Manager().updateBlockInfo({-280, -240, 0}, domino, 4));
  EXPECT_EQ(Cells()[6][0], 4);
  EXPECT_EQ(Cells()[6][1], 4);
  // Removal compares the level with what the cells hold. The refused call must leave both cells at
  // 4, or the matching removal on the next line would fail.
  EXPECT_FALSE(Manager().removeBlockInfo({-280, -240, 0}, domino, 3)) << "other level";
  EXPECT_TRUE(Manager().removeBlockInfo({-280, -240, 0}, domino, 4));
  EXPECT_EQ(Cells()[6][0], 0);
  EXPECT_EQ(Cells()[6][1], 0);
  EXPECT_FALSE(Manager().updateBlockInfo({320, -240, 0}, {{0, 0, 0}}, 1)) << "outside the table";
}

TEST_F(Board, TheSaveGateDecidesWhetherABlockIsRecorded) {
  // The gate affects only the record: the cell is written either way, but block_info and the
  // stored file change only while it is on. The block placed here therefore never shows up in the
  // list checked below.
  Manager().bSaveBlockInfo = false;
  ASSERT_TRUE(Manager().updateBlockInfo({-280, -240, 0}, {{0, 0, 0}}, 2));
  EXPECT_EQ(Cells()[6][0], 2);
  EXPECT_TRUE(config_grid_info::instance().block_info.empty());
  EXPECT_FALSE(Stored("config_grid_info"));

  Manager().bSaveBlockInfo = true;
  ASSERT_TRUE(Manager().updateBlockInfo({-200, -240, 0}, {{0, 0, 0}}, 3));
  const std::string key = board::PositionKey({-200, -240, 0});
  EXPECT_EQ(config_grid_info::instance().block_info, (ordered_map<std::string, int>{{key, 3}}));
  ASSERT_TRUE(Stored("config_grid_info"));
  EXPECT_NE(Stored("config_grid_info")->find("block_info"), std::string::npos);

  ASSERT_TRUE(Manager().removeBlockInfo({-200, -240, 0}, {{0, 0, 0}}, 3));
  EXPECT_TRUE(config_grid_info::instance().block_info.empty());
  Restart();
  EXPECT_TRUE(config_grid_info::instance().block_info.empty()) << "the removal was saved";
}

TEST_F(Board, APositionKeyReadsBackToTheSamePosition) {
  // Values such as 0.1 have no exact binary form, so the key needs enough digits to give back the
  // same float, and the position read back must produce the same text again.
  for (const Vec3& pos : {Vec3{-280, -240, 0}, Vec3{-120, 0, 0}, Vec3{40.5f, -0.25f, 0}, Vec3{0.1f, 1e-3f, 0}}) {
    const std::string key = board::PositionKey(pos);
    EXPECT_EQ(board::PositionOfKey(key), pos) << key;
    EXPECT_EQ(board::PositionKey(board::PositionOfKey(key)), key);
  }
}

// Each covered cell of a level n block adds 2^(n-1) to the bonus its column belongs to. Level 3 in
// column 5 gives 4 to the third field; the level 2 block gives 2 + 2 from column 1 to the first
// and 2 from column 2 to the second; level 12 in column 7 gives 2^11 = 2048 income.
TEST_F(Board, BonusesCountEveryCoveredCell) {
  OpenAll();
  config_grid_info& grid = config_grid_info::instance();
  // A one-cell level-3 block in column 5.
  ASSERT_TRUE(Manager().updateBlockInfo({120, -240, 0}, {{0, 0, 0}}, 3));
  grid.updateGunInfo();
  EXPECT_EQ(config_grid_info::gunInfo(), (GunInfo{0, 0, 4, 0}));
  // A three-cell level-2 block: two cells in column 1, one in column 2.
  ASSERT_TRUE(Manager().updateBlockInfo({-200, 0, 0}, {{0, 0, 0}, {0, 80, 0}, {80, 0, 0}}, 2));
  grid.updateGunInfo();
  EXPECT_EQ(config_grid_info::gunInfo(), (GunInfo{4, 2, 4, 0}));
  ASSERT_TRUE(Manager().updateBlockInfo({280, 240, 0}, {{0, 0, 0}}, 12));  // row 0, column 7
  grid.updateGunInfo();
  EXPECT_EQ(config_grid_info::gunInfo().income, 2048);
}

TEST_F(Board, OpeningAreasFollowsTheListOnce) {
  config_grid_info& grid = config_grid_info::instance();
  // Areas count from 1: 8 opens rows 4 and 5 at columns 4 and 5, and 1 opens the top left corner.
  // 0, 10 and -3 name none of the nine areas and are passed over.
  grid.unlock_list = {8, 1, 0, 10, -3};
  grid.updateKeySmallInfo();
  for (int r : {4, 5})
    for (int c : {4, 5}) EXPECT_EQ(Cells()[r][c], 0) << r << "," << c;
  for (int r : {0, 1})
    for (int c : {0, 1}) EXPECT_EQ(Cells()[r][c], 0) << r << "," << c;
  EXPECT_EQ(Cells()[0][2], -1);
  EXPECT_EQ(Cells()[4][6], -1);
  Cells()[4][4] = 7;  // a block now covers a cell of area 8
  const board::CellTable before = Cells();
  // Updating again with area 8 still listed must not clear the block on it, and an emptied list
  // must not lock opened areas again.
  grid.updateKeySmallInfo();
  EXPECT_EQ(Cells(), before);
  grid.unlock_list.clear();
  grid.updateKeySmallInfo();
  EXPECT_EQ(Cells(), before);
}

struct Interval {
  float rowInterval;
  int bonus;
  float expected;
};

class FireInterval : public Board, public ::testing::WithParamInterface<Interval> {};

TEST_P(FireInterval, FallsWithTheBonusButNeverBelowTheFloor) {
  // The shop row and the trial's bonus have to be in place before initData, which works the
  // interval out from them. The board is empty here, so the whole bonus comes from the trial.
  Files().Write("tbshop", ShopRows({1}, GetParam().rowInterval));
  TrialData::instance().gunInfo.shot_interval = GetParam().bonus;
  config_grid_info& grid = config_grid_info::instance();
  grid.initData();
  EXPECT_FLOAT_EQ(grid.shotInterval(), GetParam().expected);
}

// A bonus of 512 takes 0.5 off the row's interval: 1.0 becomes 0.5, while 0.3 would fall below
// zero and is held at 0.06. The floor also lifts a row that starts at 0.05 without any bonus.
INSTANTIATE_TEST_SUITE_P(Cases, FireInterval,
                         ::testing::Values(Interval{1.0f, 512, 0.5f}, Interval{0.3f, 512, 0.06f},
                                           Interval{1.0f, 0, 1.0f}, Interval{0.05f, 0, 0.06f}));

TEST_F(Board, TheLevelGunAddsTheTrialsBonusesToTheBoardsAndUsesTheTrialGun) {
  Files().Write("tbshop", R"([{"id":1,"hurt":10,"bullet_count_max":20,"shot_interval":1},
                              {"id":2,"hurt":30,"bullet_count_max":40,"shot_interval":0.5}])");
  ASSERT_TRUE(Manager().updateBlockInfo({-280, -240, 0}, {{0, 0, 0}}, 3));  // power +4
  ASSERT_TRUE(Manager().updateBlockInfo({-120, -240, 0}, {{0, 0, 0}}, 2));  // bullet_count +2
  ASSERT_TRUE(Manager().updateBlockInfo({280, -240, 0}, {{0, 0, 0}}, 1));   // income +1
  // The fields are power, bullet count, shot interval and income, in that order. Income has no
  // part from the shop row, so it is only the board's 1 plus the trial's 7.
  TrialData::instance().gunInfo = GunInfo{5, 6, 0, 7};
  config_grid_info& grid = config_grid_info::instance();
  grid.initData();
  EXPECT_EQ(grid.fowerValue(), 10 + 4 + 5);
  EXPECT_EQ(grid.bulletCount(), 20 + 2 + 6);
  EXPECT_EQ(grid.income(), 1 + 7);
  // A trial id replaces the stored skin as the gun id. Only the shop row changes, 10 to 30 for
  // power; the bonuses of board and trial are added as before.
  TrialData::instance().cur_trial_id = 2;
  grid.initData();
  EXPECT_EQ(grid.fowerValue(), 30 + 4 + 5);
  EXPECT_FLOAT_EQ(grid.shotInterval(), 0.5f);
}

TEST_F(Board, AGunWithoutAShopRowUsesRowOneAndKeepsTheStoredSkin) {
  Files().Write("tbshop", ShopRows({1, 2}));
  config_local::instance().cur_cannon_skin = 42;
  config_grid_info& grid = config_grid_info::instance();
  // The missing id 42 falls back to row 1, whose power is 10, and is logged. The fallback is not
  // written back, so the player's stored skin stays 42; the trial id 77 below takes the same path.
  grid.initData();
  EXPECT_EQ(grid.fowerValue(), 10);
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "[zun.error] config_grid_info: the gun id 42 has no shop row; row 1 is used"));
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 42);
  TrialData::instance().cur_trial_id = 77;
  grid.initData();
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "[zun.error] config_grid_info: the gun id 77 has no shop row; row 1 is used"));
}

}  // namespace
}  // namespace game_test
