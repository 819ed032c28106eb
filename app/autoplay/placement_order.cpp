/*
 * Searches the board for the anchor cell where a shape fits with the lowest sum of column ranks.
 * choosePlacement tries the anchors one by one, and boardFull asks it first with a one-cell shape,
 * then with the waiting ones. Nothing is stored between calls.
 */
#include "app/autoplay/placement_order.h"

#include <algorithm>

namespace autoplay {

int columnRank(int col) { return col / 2; }

std::optional<board::Cell> choosePlacement(const board::CellTable& cells, const std::vector<CellStep>& shape) {
  if (shape.empty()) return std::nullopt;
  std::optional<board::Cell> best;
  int bestRank = 0;
  for (int row = board::kRows - 1; row >= 0; --row)
    for (int col = 0; col < board::kCols; ++col) {
      int rank = 0;
      bool fits = true;
      for (const CellStep& step : shape) {
        // Offsets count from the first step, so that step lands exactly on (row, col). Up means a
        // smaller row index: from row 6, a step with up = 1 checks row 5.
        const int r = row - (step.up - shape.front().up);
        const int c = col + (step.right - shape.front().right);
        if (r < 0 || r >= board::kRows || c < 0 || c >= board::kCols || cells[r][c] != board::kFree) {
          fits = false;
          break;
        }
        rank += columnRank(c);
      }
      // Rows are walked from the bottom and columns from the left: the first spot of a rank wins.
      if (fits && (!best || rank < bestRank)) {
        best = board::Cell{row, col};
        bestRank = rank;
      }
    }
  return best;
}

bool boardFull(const board::CellTable& cells, const std::vector<std::vector<CellStep>>& waitingShapes) {
  if (!choosePlacement(cells, {CellStep{}})) return true;
  if (waitingShapes.empty()) return false;
  return std::none_of(waitingShapes.begin(), waitingShapes.end(),
                      [&](const std::vector<CellStep>& shape) { return choosePlacement(cells, shape).has_value(); });
}

}  // namespace autoplay
