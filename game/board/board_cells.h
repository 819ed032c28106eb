#pragma once
// Blocks on the cell table: the placement test that snaps a dragged block onto the cells, and
// the writing and clearing of the cells a block's shape covers. A shape is a list of offsets from
// the block's position, one per covered cell, the first one the anchor.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/board/board_layout.h"
#include "game/board/merge_info.h"

namespace board {

using Shape = std::vector<kiosa::Vec3>;

/// Whether every cell of the shape at `pos` is inside the table and free, and the position at
/// which the anchor sits on the centre of its cell (also when it does not fit). The table is not
/// changed. An empty shape never fits and keeps `pos`.
merge_info TestPlacement(const CellTable& cells, const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape);

/// Writes `level` into the shape's cells in order; false at the first cell that is outside the
/// table or not free (the cells before it stay written).
bool WriteShape(CellTable& cells, const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape, int level);
/// Frees the shape's cells in order; false at the first cell that is outside the table or does
/// not hold `level` (the cells before it stay freed).
bool ClearShape(CellTable& cells, const kiosa::Vec3& origin, const kiosa::Vec3& pos, const Shape& shape, int level);

/// The key of a block position: the compact JSON text of the vector, one text per position.
std::string PositionKey(const kiosa::Vec3& pos);
/// The position a key was made from; throws kiosa::rt::JsonError for a text that is not one.
kiosa::Vec3 PositionOfKey(const std::string& key);

}  // namespace board
