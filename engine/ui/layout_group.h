#pragma once
// Base of the components that place their children: padding, where the block of children sits
// when it does not fill the rectangle (childAlignment), the children taking part (active,
// RectTransform, not ignoring layout), and the sizes the group offers as a layout element.
//
// A group re-lays itself out in the frame's layout pass when one of its inputs changed: its
// settings, its children (added, removed, activated, reordered), its rectangle's size, or the
// sizes its children offer.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace kiosa::ui {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void setPadding(const RectOffset& p);
  TextAnchor childAlignment() const { return alignment_; }
  void setChildAlignment(TextAnchor a);

  void calculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  int layoutPriority() const override { return 0; }

  RectTransform* rectTransform() const;
  /// The children taking part in the layout, as of the last calculation.
  const std::vector<RectTransform*>& rectChildren() const { return children_; }
  /// True when the inputs differ from those of the last check (structure, own size).
  bool structureChanged();

 protected:
  void onEnable() override;
  void onDisable() override;
  /// The settings changed: lay out again in the next pass.
  void setDirty();

  void setLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float totalMin(int axis) const { return totalMin_[axis]; }
  float totalPreferred(int axis) const { return totalPreferred_[axis]; }
  float totalFlexible(int axis) const { return totalFlexible_[axis]; }
  /// Where a block of `requiredSpace` (padding not included) starts along `axis`.
  float startOffset(int axis, float requiredSpace) const;
  float alignmentOnAxis(int axis) const;
  /// Places a child: its near edge `pos` from the group's left (x) or top (y) edge, `size` long.
  void setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1) const;
  /// Places a child keeping its size.
  void moveChildAlongAxis(RectTransform& child, int axis, float pos, float scale = 1) const;

 private:
  void collectChildren();
  uint64_t signature() const;

  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  uint64_t signature_ = 0;
};

}  // namespace kiosa::ui
