#pragma once
// Children in a grid of equal cells (cellSize, `spacing` apart), filled row by row or column by
// column from a start corner. The number of columns or rows is fixed by the constraint, or, when
// flexible, is as many as fit the rectangle. The block of cells is aligned by childAlignment.

#include "engine/core/math.h"
#include "engine/ui/layout_group.h"

namespace kiosa::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void setCellSize(Vec2 s) { update(cellSize_, s); }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 s) { update(spacing_, s); }
  Corner startCorner() const { return corner_; }
  void setStartCorner(Corner c) { update(corner_, c); }
  StartAxis startAxis() const { return startAxis_; }
  void setStartAxis(StartAxis a) { update(startAxis_, a); }
  Constraint constraint() const { return constraint_; }
  void setConstraint(Constraint c) { update(constraint_, c); }
  int constraintCount() const { return constraintCount_; }
  void setConstraintCount(int n) { update(constraintCount_, n < 1 ? 1 : n); }

  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override;
  void setLayoutHorizontal() override { setCells(0); }
  void setLayoutVertical() override { setCells(1); }

 private:
  template <class T>
  void update(T& field, T value) {
    if (field == value) return;
    field = value;
    setDirty();
  }
  /// How many cells fit `length` along an axis (at least one).
  int fitting(float length, int axis) const;
  void setCells(int axis);

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  Corner corner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace kiosa::ui
