#pragma once
// The merge board's geometry: a table of 7 rows by 8 columns of 80-unit cells (row 0 at the top),
// its initial layout, the nine 2 x 2 areas that start locked, and the bonus each column pair
// feeds. Cell values: -1 locked, 0 free, L > 0 covered by a block of level L.

#include <array>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "game/board/gun_info.h"

namespace board {

constexpr int kRows = 7;
constexpr int kCols = 8;
constexpr float kCellSize = 80;
constexpr int kLocked = -1;
constexpr int kFree = 0;

using CellTable = std::array<std::array<int, kCols>, kRows>;

/// The layout every run starts from: rows 0-1 locked, rows 2-3 free in columns 0-1, rows 4-5 free
/// in columns 0-3, row 6 free.
CellTable InitialCells();

/// One row as eight characters: '#' locked, '.' free, '1'..'9', 'A', 'B', 'C' a block level
/// (levels outside 1-12, from damaged saves, show as '?').
std::string RowText(const CellTable& cells, int row);

/// An area by its id (1 to 9) and its top-left cell.
struct Area {
  int id;
  int row;
  int col;
};
const std::array<Area, 9>& Areas();
/// The area of that id; nullptr outside 1-9.
const Area* FindArea(int id);

/// The bonus field fed by a column: 0-1 power, 2-3 bullet_count, 4-5 shot_interval, 6-7 income.
int& BonusOfColumn(GunInfo& info, int col);

struct Cell {
  int row;
  int col;
};
/// The cell under a point of the board container, the board origin being the centre of the
/// bottom-left cell; nothing when the point lies outside the table.
std::optional<Cell> CellAt(const kiosa::Vec3& origin, float x, float y);

}  // namespace board
