/*
 * Maps a block's shape onto the cell table to test, write or clear the cells it covers. All three
 * operations walk the shape through EachCell, which turns each offset into a cell and stops at the
 * first one refused. Writing and clearing do not roll back, so a caller that needs all or nothing
 * has to run TestPlacement first.
 */
#include "game/board/board_cells.h"

#include <optional>

#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"

namespace board {
namespace {

std::optional<Cell> CellOf(const kiosa::Vec3& origin, const kiosa::Vec3& pos, const kiosa::Vec3& offset) {
  return CellAt(origin, pos.x + offset.x, pos.y + offset.y);
}

/// Visits the shape's cells in order while `visit` accepts them.
template <class Visit>
bool EachCell(const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape, Visit visit) {
  // An empty shape visits nothing and returns true, so WriteShape and ClearShape succeed on it
  // without changing a cell.
  for (const kiosa::Vec3& offset : shape) {
    const std::optional<Cell> cell = CellOf(origin, pos, offset);
    if (!cell || !visit(*cell)) return false;
  }
  return true;
}

}  // namespace

merge_info TestPlacement(const CellTable& cells, const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape) {
  // The anchor is read with front() below, which is undefined on an empty vector.
  if (shape.empty()) return merge_info::create(false, pos, 0, 0);
  const bool fits = EachCell(origin, pos, shape, [&](Cell c) { return cells[c.row][c.col] == kFree; });
  const kiosa::Vec3& anchor = shape.front();
  const float half = kCellSize / 2;
  // With the origin and anchor at 0, a block at (95, 170) gives 135 / 80 = column 1 and 210 / 80 =
  // 2, so it snaps to (80, 160). poy counts up from the bottom, unlike Cell::row.
  const int pox = static_cast<int>((pos.x + anchor.x + half - origin.x) / kCellSize);
  const int poy = static_cast<int>((pos.y + anchor.y + half - origin.y) / kCellSize);
  // Subtracting the anchor's offset gives the position of the block, not that of its anchor cell.
  const kiosa::Vec3 snapped{origin.x + kCellSize * pox - anchor.x, origin.y + kCellSize * poy - anchor.y, 0};
  return merge_info::create(fits, snapped, pox, poy);
}

bool WriteShape(CellTable& cells, const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape, int level) {
  return EachCell(origin, pos, shape, [&](Cell c) {
    int& value = cells[c.row][c.col];
    if (value != kFree) return false;
    value = level;
    return true;
  });
}

bool ClearShape(CellTable& cells, const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape, int level) {
  return EachCell(origin, pos, shape, [&](Cell c) {
    int& value = cells[c.row][c.col];
    // Comparing with the level keeps a block from clearing cells held by a block of another level.
    if (value != level) return false;
    value = kFree;
    return true;
  });
}

std::string PositionKey(const kiosa::Vec3& pos) { return kiosa::rt::toJsonText(kiosa::rt::registry(), pos); }

kiosa::Vec3 PositionOfKey(const std::string& key) {
  kiosa::Vec3 pos;
  kiosa::rt::fromJsonText(kiosa::rt::registry(), key, pos);
  return pos;
}

}  // namespace board
