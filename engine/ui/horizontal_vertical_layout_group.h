#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), `spacing` apart.
//
// Along the row, each child gets its min size, then toward its preferred size as room allows
// (all children by the same fraction), then a share of the room left over by its flexible size.
// Across, each child fills the inner height up to its preferred size (flexible children fill it
// wholly), and is aligned by childAlignment. With childControl off on an axis the child keeps its
// own size there and is only moved; with childForceExpand on, every child counts as at least 1
// flexible on that axis; with childScale on, sizes count at the child's local scale.

#include "engine/ui/layout_group.h"

namespace kiosa::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void setSpacing(float s) { update(spacing_, s); }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void setChildForceExpandWidth(bool on) { update(forceExpand_[0], on); }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void setChildForceExpandHeight(bool on) { update(forceExpand_[1], on); }
  bool childControlWidth() const { return control_[0]; }
  void setChildControlWidth(bool on) { update(control_[0], on); }
  bool childControlHeight() const { return control_[1]; }
  void setChildControlHeight(bool on) { update(control_[1], on); }
  bool childScaleWidth() const { return scale_[0]; }
  void setChildScaleWidth(bool on) { update(scale_[0], on); }
  bool childScaleHeight() const { return scale_[1]; }
  void setChildScaleHeight(bool on) { update(scale_[1], on); }
  bool reverseArrangement() const { return reverse_; }
  void setReverseArrangement(bool on) { update(reverse_, on); }

  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override;
  void setLayoutHorizontal() override;
  void setLayoutVertical() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  template <class T>
  void update(T& field, T value) {
    if (field == value) return;
    field = value;
    setDirty();
  }
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes childSizes(const RectTransform& child, int axis) const;
  float childScale(const RectTransform& child, int axis) const;
  void calcAlongAxis(int axis);
  void setChildrenAlongAxis(int axis);

  bool vertical_;
  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace kiosa::ui
