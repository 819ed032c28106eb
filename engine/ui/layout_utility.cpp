/*
 * Answers what size an object asks for on one axis by polling its enabled layout elements. The
 * public size functions choose a getter for the axis, where 0 means width and other values height,
 * and property merges the answers by priority.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {

using Getter = float (ILayoutElement::*)() const;

bool counts(const Component* c) {
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return true;
}

/// The value of the highest-priority elements that set it (the largest among equals), or `fallback`.
float property(const RectTransform& rect, Getter get, float fallback) {
  float best = fallback;
  int bestPriority = -1 << 30;
  bool found = false;
  for (const auto& c : rect.gameObject().components()) {
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e || !counts(c.get())) continue;
    const float v = (e->*get)();
    // A negative value means the element leaves this size unset, so it cannot hide a
    // lower-priority one. Zero is a real answer.
    if (v < 0) continue;
    const int p = e->layoutPriority();
    // With 50 and 80 at priority 0 and 30 at priority 1, the result is 30; without the last it is
    // 80.
    if (!found || p > bestPriority) {
      best = v;
      bestPriority = p;
      found = true;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float minSize(const RectTransform& rect, int axis) {
  return property(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float preferredSize(const RectTransform& rect, int axis) {
  // The two sizes may come from different elements, so a minimum of 40 lifts a preferred 25 to 40.
  return std::max(minSize(rect, axis),
                  property(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0));
}

float flexibleSize(const RectTransform& rect, int axis) {
  return property(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

bool ignoresLayout(const SceneObject& object) {
  for (const auto& c : object.components())
    if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e && e->isActiveAndEnabled() && e->ignoreLayout())
      return true;
  return false;
}

}  // namespace kiosa::ui
