#pragma once
// The merge board's saved part (blocks on the board and in the staging slots, opened areas,
// levels reached by merging; saved under "config_grid_info") and the board model: the cell table
// and the gun bonuses it gives, which live for the whole process and are never stored.

#include <memory>
#include <string>
#include <vector>

#include "content/config/shop_table.h"
#include "game/board/board_layout.h"
#include "game/board/gun_info.h"
#include "game/state/config_base.h"
#include "game/state/ordered_map.h"

class config_grid_info : public Zun::config_base<config_grid_info> {
 public:
  static constexpr int iButtonRow = board::kRows;
  static constexpr int iButtonCol = board::kCols;
  /// The highest block level; blocks of this level do not merge.
  static constexpr int iMaxButtonLevel = 12;

  config_grid_info() : config_base("config_grid_info") { Init(); }

  /// A new, zeroed gunInfo, every time an instance is constructed.
  void Init() override;

  /// Blocks on the board: key = the compact JSON text of the block's local position, value = level.
  ordered_map<std::string, int> block_info;
  /// Blocks in the staging slots: slot node name -> level.
  ordered_map<std::string, int> block_list_create;
  /// Ids (1 to 9) of the opened areas, in the order opened.
  std::vector<int> unlock_list;
  /// Levels reached by merging -> whether their free block has been taken.
  ordered_map<int, bool> merge_dic;

  /// The cell table: -1 locked, 0 free, L > 0 covered by a block of level L.
  static board::CellTable& lKeySmallInfo();
  /// The bonuses computed from the cell table (plus the trial's after initData).
  static GunInfo& gunInfo();
  /// Back to the initial layout and zeroed bonuses (fixtures; nothing resets them during a run).
  static void ResetBoard();

  /// Opens, in list order, every area of unlock_list whose top-left cell is still locked.
  void updateKeySmallInfo();
  /// Recomputes gunInfo: every covered cell adds 2^(level - 1) to its column pair's bonus.
  void updateGunInfo();
  /// Prepares the gun of the level about to start: its shop row (the trial gun's when one is
  /// lent), the board's and the trial's bonuses, and the fire interval.
  void initData();

  // Valid after initData.
  /// Damage of one bullet.
  int fowerValue() const;
  /// Magazine size.
  int bulletCount() const;
  /// Seconds between volleys, never below 0.06.
  float shotInterval() const { return _shotInterval; }
  /// Extra gold of a win.
  int income() const { return gunInfo().income; }

 private:
  std::shared_ptr<const Zun::cfg::ShopTable> shopTable;
  float _shotInterval = 0;
};
