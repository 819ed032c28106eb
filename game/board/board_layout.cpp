/*
 * Holds the board's fixed layout and converts between points, cells, areas and bonus fields. Rows
 * count down from the top, while container coordinates grow upwards from the bottom-left cell, and
 * CellAt is where the two meet.
 */
#include "game/board/board_layout.h"

#include <algorithm>
#include <string_view>

namespace board {

CellTable InitialCells() {
  CellTable cells;
  for (int row = 0; row < kRows; ++row) {
    // The free width grows by row pair: row 3 has 2 free columns and row 5 has 4.
    const int freeColumns = row < 2 ? 0 : row < 4 ? 2 : row < 6 ? 4 : kCols;
    for (int col = 0; col < kCols; ++col) cells[row][col] = col < freeColumns ? kFree : kLocked;
  }
  return cells;
}

std::string RowText(const CellTable& cells, int row) {
  static constexpr std::string_view kLevelChars = "123456789ABC";
  std::string text;
  text.reserve(kCols);
  for (int cell : cells[row]) {
    if (cell == kLocked) text += '#';
    else if (cell == kFree) text += '.';
    else if (cell > 0 && cell <= static_cast<int>(kLevelChars.size())) text += kLevelChars[cell - 1];
    else text += '?';
  }
  return text;
}

const std::array<Area, 9>& Areas() {
  // Must stay in id order without gaps, because FindArea uses id - 1 as the index.
  static const std::array<Area, 9> areas{{{1, 0, 0}, {2, 0, 2}, {3, 0, 4}, {4, 0, 6}, {5, 2, 2},
                                          {6, 2, 4}, {7, 2, 6}, {8, 4, 4}, {9, 4, 6}}};
  return areas;
}

const Area* FindArea(int id) {
  if (id < 1 || id > static_cast<int>(Areas().size())) return nullptr;
  return &Areas()[id - 1];
}

int& BonusOfColumn(GunInfo& info, int col) {
  // Integer division pairs the columns: column 5 gives 2, shot_interval.
  switch (col / 2) {
    case 0: return info.power;
    case 1: return info.bullet_count;
    case 2: return info.shot_interval;
    default: return info.income;
  }
}

std::optional<Cell> CellAt(const kiosa::Vec3& origin, float x, float y) {
  // The origin is a cell centre, so half a cell is added to measure from the table's edge.
  const float half = kCellSize / 2;
  const float a = x + half - origin.x;
  const float b = y + half - origin.y;
  // Tested before the casts, which round towards zero and would turn -0.5 into column 0.
  if (a < 0 || b < 0 || a >= kCols * kCellSize || b >= kRows * kCellSize) return std::nullopt;
  // The clamps only guard against rounding right below the far edges.
  const int col = std::min(static_cast<int>(a / kCellSize), kCols - 1);
  const int rowFromBottom = std::min(static_cast<int>(b / kCellSize), kRows - 1);
  // Flips the row: 2 from the bottom becomes row 7 - 1 - 2 = 4.
  return Cell{kRows - 1 - rowFromBottom, col};
}

}  // namespace board
