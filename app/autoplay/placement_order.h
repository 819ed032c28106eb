#pragma once
// Where the scripted player puts a block from a staging slot on the merge board: the free spot
// whose cells feed the most wanted bonuses (power columns 0-1, then magazine 2-3, fire interval
// 4-5, income 6-7; a shape counts the ranks of all its cells), lowest row first (row 6 is the
// bottom), then leftmost.

#include <optional>
#include <vector>

#include "game/board/board_layout.h"

namespace autoplay {

/// A cell of a block's shape relative to its anchor: columns to the right, rows up.
struct CellStep {
  int right = 0;
  int up = 0;
};

/// The anchor cell of the best free spot for the shape (anchor step first), or nothing when the
/// shape fits nowhere.
std::optional<board::Cell> choosePlacement(const board::CellTable& cells, const std::vector<CellStep>& shape);

/// The board is full: no cell is free, or blocks wait in the slots and none of them fits.
bool boardFull(const board::CellTable& cells, const std::vector<std::vector<CellStep>>& waitingShapes);

/// The rank of a column's pair: 0 power, 1 magazine, 2 fire interval, 3 income.
int columnRank(int col);

}  // namespace autoplay
