/*
 * Turns the text "R,C" into a screen point on the open merge board. The text is parsed and
 * range-checked first, then the shown blocks are searched for one that covers the cell, and
 * failing that the point is worked out from the board layout. A bad argument or a missing board
 * fills in the problem and returns nothing.
 */
#include "app/diagnostics/cell_target.h"

#include <charconv>

#include "game/board/board_layout.h"
#include "game/board/node_merge.h"
#include "game/board/prefab_block.h"
#include "game/level/map_manager.h"

namespace {

// The whole text must be the number: "3" gives 3, while "", "3x" and a value too large for int
// give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Each offset in list_sub is one part of the block relative to its position; a part that maps to
// no cell is skipped.
bool Covers(const prefab_block& block, const kiosa::Vec3& origin, int row, int col) {
  const kiosa::Vec3 at = block.transform().localPosition();
  for (const kiosa::Vec3& offset : block.list_sub) {
    const std::optional<board::Cell> cell = board::CellAt(origin, at.x + offset.x, at.y + offset.y);
    if (cell && cell->row == row && cell->col == col) return true;
  }
  return false;
}

}  // namespace

std::optional<kiosa::Vec2> resolveCellTarget(std::string_view args, std::string& problem) {
  const size_t comma = args.find(',');
  const std::optional<int> row = comma == std::string_view::npos ? std::nullopt : Number(args.substr(0, comma));
  // Only the first comma splits, so "1,2,3" leaves "2,3" for the column, which Number refuses.
  const std::optional<int> col = comma == std::string_view::npos ? std::nullopt : Number(args.substr(comma + 1));
  if (!row || !col || *row < 0 || *row >= board::kRows || *col < 0 || *col >= board::kCols) {
    problem = "cell:R,C wants a row 0-6 and a column 0-7";
    return std::nullopt;
  }
  node_merge* panel = node_merge::instance();
  map_manager* manager = map_manager::instance();
  if (!panel || !panel->content_block || !manager) {
    problem = "no merge board is shown";
    return std::nullopt;
  }
  const kiosa::Vec3 origin = manager->start_pos;
  kiosa::ui::RectTransform& content = *panel->content_block;
  for (const auto& child : content.gameObject().children()) {
    const auto* block = child->getComponent<prefab_block>();
    if (!block || !child->activeInHierarchy() || !Covers(*block, origin, *row, *col)) continue;
    if (kiosa::ui::RectTransform* look = block->visual()) return node_merge::RectTransToScreenPos(*look, nullptr).center();
  }
  // Rows count from the top but y grows upwards, so the last row lies at the origin's height and
  // row 0 lies kRows - 1 cells above it.
  const kiosa::Vec3 centre{origin.x + board::kCellSize * static_cast<float>(*col),
                           origin.y + board::kCellSize * static_cast<float>(board::kRows - 1 - *row), 0};
  const kiosa::Vec3 world = content.transformPoint(centre);
  return kiosa::Vec2{world.x, world.y};
}
