/*
 * Lays children out in a row or column, one axis at a time. For each axis a calculate pass sums
 * the children's sizes into the group's totals, and a set pass reads those totals to share out the
 * real size, so calculate must run before set. Both passes take sizes from the same helper, which
 * keeps the totals and the placed slots in agreement.
 */
#include "engine/ui/horizontal_vertical_layout_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child,
                                                                                        int axis) const {
  ChildSizes s;
  if (control_[axis]) {
    s = {minSize(child, axis), preferredSize(child, axis), flexibleSize(child, axis)};
  } else {
    const float own = componentOf(child.sizeDelta(), axis);
    // An uncontrolled child offers its own size as both minimum and preferred, so its slot never
    // shrinks below it.
    s = {own, own, 0};
  }
  // This applies to uncontrolled children too: their slot grows, and the child is only aligned
  // inside it.
  if (forceExpand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

float HorizontalOrVerticalLayoutGroup::childScale(const RectTransform& child, int axis) const {
  if (!scale_[axis]) return 1;
  const Vec3 s = child.localScale();
  return axis == 0 ? s.x : s.y;
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis) {
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  // True when the axis is not the one children are lined up on: axis 1 for a row, axis 0 for a
  // column. Across, the largest child decides the total; along, sizes add up.
  const bool across = vertical_ != (axis == 1);
  float min = pad, preferred = pad, flexible = 0;
  const auto& children = rectChildren();
  for (const RectTransform* child : children) {
    const ChildSizes s = childSizes(*child, axis);
    const float k = childScale(*child, axis);
    if (across) {
      min = std::max(min, s.min * k + pad);
      preferred = std::max(preferred, s.preferred * k + pad);
      flexible = std::max(flexible, s.flexible * k);
    } else {
      min += s.min * k + spacing_;
      preferred += s.preferred * k + spacing_;
      flexible += s.flexible * k;
    }
  }
  if (!across && !children.empty()) {
    // The loop added a gap after each child, the last included: three children of 100 with spacing
    // 10 reach 330, and this makes it 320.
    min -= spacing_;
    preferred -= spacing_;
  }
  setLayoutInputForAxis(min, std::max(min, preferred), flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis) {
  const float size = componentOf(rectTransform()->rect().size(), axis);
  const bool across = vertical_ != (axis == 1);
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const auto& children = rectChildren();
  const size_t n = children.size();
  auto childAt = [&](size_t i) -> RectTransform& { return *children[reverse_ ? n - 1 - i : i]; };

  if (across) {
    const float inner = size - pad;
    for (size_t i = 0; i < n; ++i) {
      RectTransform& child = childAt(i);
      const ChildSizes s = childSizes(child, axis);
      const float k = childScale(child, axis);
      // With size 100 and padding 20, a child of minimum 20 and preferred 50 gets 50, while a
      // flexible one gets the inner 80.
      const float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = startOffset(axis, space * k);
      if (control_[axis]) {
        setChildAlongAxis(child, axis, start, space, k);
      } else {
        // A child of 30 in a space of 50 moves by 10 at alignment 0.5.
        const float inCell = (space - componentOf(child.sizeDelta(), axis)) * alignmentOnAxis(axis);
        moveChildAlongAxis(child, axis, start + inCell, k);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float perFlexible = 0;
  const float surplus = size - totalPreferred(axis);
  if (surplus > 0) {
    // With nothing flexible to take the surplus, the row is aligned as one block. Padding is
    // subtracted because the preferred total includes it.
    if (totalFlexible(axis) == 0) pos = startOffset(axis, totalPreferred(axis) - pad);
    else perFlexible = surplus / totalFlexible(axis);
  }
  float towardPreferred = 0;
  // With minimum 100, preferred 200 and size 150, each child goes half way from its minimum to its
  // preferred size. The test avoids dividing by zero when the totals are equal.
  if (totalMin(axis) != totalPreferred(axis))
    towardPreferred = clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
  for (size_t i = 0; i < n; ++i) {
    RectTransform& child = childAt(i);
    const ChildSizes s = childSizes(child, axis);
    const float k = childScale(child, axis);
    const float childSize = lerp(s.min, s.preferred, towardPreferred) + s.flexible * perFlexible;
    if (control_[axis]) {
      setChildAlongAxis(child, axis, pos, childSize, k);
    } else {
      const float inCell = (childSize - componentOf(child.sizeDelta(), axis)) * alignmentOnAxis(axis);
      moveChildAlongAxis(child, axis, pos + inCell, k);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children keep their share
    // of the room.
    pos += childSize * k + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::calculateLayoutInputHorizontal() {
  LayoutGroup::calculateLayoutInputHorizontal();
  calcAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::calculateLayoutInputVertical() { calcAlongAxis(1); }
void HorizontalOrVerticalLayoutGroup::setLayoutHorizontal() { setChildrenAlongAxis(0); }
void HorizontalOrVerticalLayoutGroup::setLayoutVertical() { setChildrenAlongAxis(1); }

}  // namespace kiosa::ui
