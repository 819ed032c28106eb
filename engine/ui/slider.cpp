/*
 * Maps a value in a range to a fraction of a track and shows it through the anchors of an optional
 * fill and handle. Pointer input takes the reverse path: dragTo finds the fraction under the
 * pointer and passes it to setNormalizedValue. Direction is applied at those two ends, so the
 * stored value does not depend on it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_conversion.h"

namespace kiosa::ui {
RectTransform* Slider::fillRect() const { return fill_.get(); }
void Slider::setFillRect(RectTransform* r) { fill_ = r; updateVisuals(); }
RectTransform* Slider::handleRect() const { return handle_.get(); }
void Slider::setHandleRect(RectTransform* r) { handle_ = r; updateVisuals(); }
void Slider::setDirection(SliderDirection d) { direction_ = d; updateVisuals(); }
// The redraw after set is needed because set returns early on an unchanged value, while the
// fraction still moves: value 5 is at 0.5 of 0..10 but 0.25 of 0..20.
void Slider::setMinValue(float v) { min_ = v; set(value_, true); updateVisuals(); }
void Slider::setMaxValue(float v) { max_ = v; set(value_, true); updateVisuals(); }
void Slider::setWholeNumbers(bool on) { wholeNumbers_ = on; set(value_, true); updateVisuals(); }

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::clampValue(float v) const {
  // min_ may be above max_, and std::clamp requires its bounds in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (approximately(min_, max_)) return 0;
  // Also holds for a range that runs down: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
  return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::set(float v, bool notify) {
  const float clamped = clampValue(v);
  if (clamped == value_) return;
  value_ = clamped;
  updateVisuals();
  if (notify) onValueChanged_.invoke(value_);
}

// Brings the stored value into range silently, so enabling raises no change event.
void Slider::onEnable() {
  Selectable::onEnable();
  set(value_, false);
  updateVisuals();
}

void Slider::updateVisuals() {
  const int a = axis();
  const float t = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // The fill grows from the starting end. At 0.3 it spans 0 to 0.3, or 0.7 to 1 when reversed.
    component(lo, a) = reversed() ? 1 - t : 0;
    component(hi, a) = reversed() ? 1 : t;
    fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.get()) {
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    // Both anchors meet at one point, so the handle keeps its own size along the axis.
    component(lo, a) = component(hi, a) = reversed() ? 1 - t : t;
    handle->setAnchors(lo, hi);
  }
}

void Slider::dragTo(Vec2 screen) {
  // The handle's parent is the track if there is a handle, else the fill's parent; with neither,
  // dragging does nothing.
  RectTransform* track = handle_ ? handle_->parentRect() : fill_ ? fill_->parentRect() : nullptr;
  if (!track) return;
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(*track, screen, nullptr, local)) return;
  const Rect r = track->rect();
  const int a = axis();
  const float length = componentOf(r.size(), a);
  if (length <= 0) return;
  // On a track 0..200, a pointer at 110 with a grab offset of 10 gives 100 / 200 = 0.5.
  const float t = clamp01((componentOf(local - grabOffset_, a) - componentOf(Vec2{r.x, r.y}, a)) / length);
  setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  // Clears the last grab, so a press beside the handle brings it right to the pointer.
  grabOffset_ = {};
  Vec2 onHandle;
  RectTransform* handle = handle_.get();
  if (handle && rectangleContainsScreenPoint(*handle, e.position, nullptr) &&
      screenPointToLocalPointInRectangle(*handle, e.position, nullptr, onHandle)) {
    grabOffset_ = onHandle - handle->rect().center();  // keep the handle where it was grabbed
  } else {
    dragTo(e.position);
  }
}

// Without the threshold the handle follows from the first small movement.
void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  dragTo(e.position);
}

}  // namespace kiosa::ui
