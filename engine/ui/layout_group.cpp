/*
 * Gathers the children to lay out, holds the group's size totals per axis and does the placement
 * arithmetic for derived groups. The horizontal calculation refreshes the child list, so it comes
 * before any use of rectChildren(). Setters report changes through setDirty(), while changes to
 * children or own size show up when structureChanged() compares hashes.
 */
#include "engine/ui/layout_group.h"

#include <bit>

#include "engine/core/scene_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {
// Multiplying after each xor makes the result depend on order, so reordered children change the
// hash.
uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
uint64_t bits(float f) { return std::bit_cast<uint32_t>(f); }
}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

void LayoutGroup::setPadding(const RectOffset& p) {
  if (padding_ == p) return;
  padding_ = p;
  setDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
  if (alignment_ == a) return;
  alignment_ = a;
  setDirty();
}

void LayoutGroup::setDirty() {
  if (RectTransform* rt = rectTransform())
    if (UiSystem* ui = UiSystem::find()) ui->layoutInputChanged(*rt);
}

void LayoutGroup::onEnable() {
  UiSystem::get().addLayoutGroup(*this);
  // Taken now so that the next check compares against the state at enabling; setDirty() asks for
  // the first layout itself.
  signature_ = signature();
  setDirty();
}

void LayoutGroup::onDisable() {
  if (UiSystem* ui = UiSystem::find()) ui->removeLayoutGroup(*this);
  setDirty();
}

void LayoutGroup::collectChildren() {
  children_.clear();
  for (const auto& child : gameObject().children()) {
    auto* rt = dynamic_cast<RectTransform*>(&child->transform());
    if (rt && child->activeInHierarchy() && !ignoresLayout(*child)) children_.push_back(rt);
  }
}

void LayoutGroup::calculateLayoutInputHorizontal() { collectChildren(); }

uint64_t LayoutGroup::signature() const {
  uint64_t h = 14695981039346656037ull;
  if (const RectTransform* rt = rectTransform()) {
    const Rect r = rt->rect();
    h = mix(mix(h, bits(r.width)), bits(r.height));
  }
  for (const auto& child : gameObject().children()) {
    h = mix(h, static_cast<uint64_t>(child->instanceId()));
    h = mix(h, child->activeInHierarchy() ? 1 : 2);
  }
  return h;
}

bool LayoutGroup::structureChanged() {
  const uint64_t now = signature();
  if (now == signature_) return false;
  // Stored at once, so a change is reported by one check only.
  signature_ = now;
  return true;
}

void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
  return axis == 0 ? horizontalFraction(alignment_) : verticalFraction(alignment_);
}

float LayoutGroup::startOffset(int axis, float requiredSpace) const {
  const float required = requiredSpace + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = componentOf(rectTransform()->rect().size(), axis);
  // With width 200, padding 10 on both sides, a block of 100 and an alignment fraction of 0.5, the
  // surplus is 80 and the start 10 + 40 = 50. A block that is too large gives a negative surplus
  // and shifts back by the same fraction.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) const {
  Vec2 min = child.anchorMin(), max = child.anchorMax(), delta = child.sizeDelta(), at = child.anchoredPosition();
  const float pivot = componentOf(child.pivot(), axis);
  // Both anchors meet at the left or top edge, which makes sizeDelta the actual size on this axis.
  // The other axis keeps its values.
  component(min, axis) = component(max, axis) = axis == 0 ? 0.0f : 1.0f;
  component(delta, axis) = size;
  // The anchored position refers to the pivot, and y grows upwards, hence the signs. For pos 10,
  // size 40, pivot 0.5 and scale 1, x is 30 and y is -30.
  component(at, axis) = axis == 0 ? pos + size * pivot * scale : -pos - size * (1 - pivot) * scale;
  child.setPlacement(min, max, child.pivot(), delta, at);
}

void LayoutGroup::moveChildAlongAxis(RectTransform& child, int axis, float pos, float scale) const {
  setChildAlongAxis(child, axis, pos, componentOf(child.sizeDelta(), axis), scale);
}

}  // namespace kiosa::ui
