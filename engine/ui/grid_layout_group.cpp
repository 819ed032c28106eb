/*
 * Sizes a grid from its cell size, spacing and constraint, then places the children in it. The
 * horizontal passes settle widths first, because a flexible grid counts its rows from the
 * rectangle's width. The vertical pass then works out columns and rows again and sets both
 * coordinates of each child.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/axis.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {
// Rounds up: 7 children in lines of 3 need 3 lines. A divisor of zero or less returns a unchanged.
int ceilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

int GridLayoutGroup::fitting(float length, int axis) const {
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const float step = componentOf(cellSize_, axis) + componentOf(spacing_, axis);
  if (step <= 0) return 1 << 20;
  // A line of k cells has k - 1 gaps, so one extra spacing is added before dividing. With no
  // padding, length 320, cells of 100 and spacing 10 give 330 / 110 = 3. The small addend keeps an
  // exact fit from being floored to one cell fewer by float error.
  return std::max(1, static_cast<int>(std::floor((length - pad + componentOf(spacing_, axis) + 0.001f) / step)));
}

void GridLayoutGroup::calculateLayoutInputHorizontal() {
  LayoutGroup::calculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  switch (constraint_) {
    case Constraint::FixedColumnCount: minColumns = preferredColumns = constraintCount_; break;
    case Constraint::FixedRowCount: minColumns = preferredColumns = ceilDiv(n, constraintCount_); break;
    case Constraint::Flexible:
      minColumns = 1;
      // Prefers a nearly square grid: 10 children ask for 4 columns.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      break;
  }
  auto width = [&](int columns) {
    return static_cast<float>(padding().horizontal()) + (cellSize_.x + spacing_.x) * static_cast<float>(columns) -
           (columns > 0 ? spacing_.x : 0);
  };
  setLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren().size());
  int rows = 0;
  switch (constraint_) {
    case Constraint::FixedColumnCount: rows = ceilDiv(n, constraintCount_); break;
    case Constraint::FixedRowCount: rows = constraintCount_; break;
    // Reads the width the rectangle has now, so the horizontal layout must be applied before this
    // runs. With 7 children and room for 3 columns it gives 3 rows.
    case Constraint::Flexible: rows = ceilDiv(n, fitting(rectTransform()->rect().width, 0)); break;
  }
  const float height = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) -
                       (rows > 0 ? spacing_.y : 0);
  setLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::setCells(int axis) {
  const auto& children = rectChildren();
  const int n = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes first; the positions of both axes follow in the vertical pass.
    for (RectTransform* child : children) setChildAlongAxis(*child, 0, 0.0f, cellSize_.x);
    return;
  }
  const Rect r = rectTransform()->rect();
  int columns = 1, rows = 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      columns = constraintCount_;
      rows = std::max(1, ceilDiv(n, columns));
      break;
    case Constraint::FixedRowCount:
      rows = constraintCount_;
      columns = std::max(1, ceilDiv(n, rows));
      break;
    case Constraint::Flexible:
      columns = fitting(r.width, 0);
      rows = fitting(r.height, 1);
      break;
  }
  const bool byRows = startAxis_ == StartAxis::Horizontal;
  const int perLine = std::max(1, byRows ? columns : rows);
  const int lines = std::max(1, ceilDiv(n, perLine));
  // The block to align spans the cells in use, not all that would fit: 2 children filling by rows
  // with room for 4 columns make a block 2 cells wide. The lower bound of 1 keeps the gap count
  // below from going negative when there are no children.
  const int usedColumns = byRows ? std::clamp(columns, 1, std::max(n, 1)) : std::clamp(columns, 1, lines);
  const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, std::max(n, 1));
  const Vec2 required{static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
                      static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y};
  const Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
  const bool fromRight = corner_ == Corner::UpperRight || corner_ == Corner::LowerRight;
  const bool fromBottom = corner_ == Corner::LowerLeft || corner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // Filling by rows with 3 per line, child 3 lands at x 0, y 1. Starting from the right with 3
    // used columns mirrors its x to 2.
    int x = byRows ? i % perLine : i / perLine;
    int y = byRows ? i / perLine : i % perLine;
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    RectTransform& child = *children[static_cast<size_t>(i)];
    setChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x, 1.0f);
    setChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y, 1.0f);
  }
}

}  // namespace kiosa::ui
