/*
 * Turns pointer positions into a value from 0 to 1 and shows it by placing the handle's anchors
 * within its parent, the track. Presses and drags go through trackPoint and dragTo into set, which
 * snaps, stores, redraws and then notifies. grab_ links the two: a press fixes it and later drags
 * subtract it. Reversed directions are mirrored when drawing and when reading the pointer, so
 * value_ itself keeps one meaning.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_conversion.h"

namespace kiosa::ui {
RectTransform* Scrollbar::handleRect() const { return handle_.get(); }
void Scrollbar::setHandleRect(RectTransform* r) { handle_ = r; updateVisuals(); }
void Scrollbar::setDirection(ScrollbarDirection d) { direction_ = d; updateVisuals(); }
void Scrollbar::setSize(float s) { size_ = clamp01(s); updateVisuals(); }
// Snaps the current value again, which can move the handle and notify.
void Scrollbar::setNumberOfSteps(int n) { steps_ = std::max(n, 0); set(value_, true); }

int Scrollbar::axis() const {
  return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
  return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

float Scrollbar::snap(float v) const {
  v = clamp01(v);
  // Five steps give stops 0.25 apart, so 0.3 becomes round(1.2) / 4 = 0.25. One step or none
  // leaves the value continuous and avoids dividing by zero.
  if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  return v;
}

void Scrollbar::set(float v, bool notify) {
  const float s = snap(v);
  // An unchanged value raises no event, so small drags within one stop stay silent.
  if (s == value_) return;
  value_ = s;
  updateVisuals();
  if (notify) onValueChanged_.invoke(value_);
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Scrollbar::updateVisuals() {
  RectTransform* handle = handle_.get();
  if (!handle) return;
  const int a = axis();
  // The handle travels over what its size leaves free: value 0.5 and size 0.2 span 0.4 to 0.6, and
  // value 1 ends flush at 1.
  float start = value_ * (1 - size_);
  if (reversed()) start = 1 - start - size_;
  Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
  component(lo, a) = start;
  component(hi, a) = start + size_;
  handle->setAnchors(lo, hi);
}

// Gives the pointer and the track in the track's own space. False without a handle or parent, when
// the point cannot be converted, or for a track with no length.
bool Scrollbar::trackPoint(Vec2 screen, float& along, float& trackStart, float& trackLength) const {
  RectTransform* handle = handle_.get();
  RectTransform* track = handle ? handle->parentRect() : nullptr;
  if (!track) return false;
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(*track, screen, nullptr, local)) return false;
  const Rect r = track->rect();
  along = componentOf(local, axis());
  trackStart = componentOf(Vec2{r.x, r.y}, axis());
  trackLength = componentOf(r.size(), axis());
  return trackLength > 0;
}

void Scrollbar::dragTo(Vec2 screen) {
  float along = 0, start = 0, length = 0;
  if (!trackPoint(screen, along, start, length)) return;
  const float handleLength = size_ * length;
  const float room = length - handleLength;
  // A handle as long as the track has nowhere to go, and the division needs room.
  if (room <= 0) return;
  // On a track of 100 with size 0.2 and grab_ 10, a pointer at 50 gives 40 / 80 = 0.5.
  float t = clamp01((along - grab_ - start) / room);
  if (reversed()) t = 1 - t;
  setValue(t);
}

void Scrollbar::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  float along = 0, start = 0, length = 0;
  if (!trackPoint(e.position, along, start, length)) return;
  const float handleLength = size_ * length;
  float handleStart = start + value_ * (length - handleLength);
  if (reversed()) handleStart = start + length - handleLength - value_ * (length - handleLength);
  if (along >= handleStart && along <= handleStart + handleLength) {
    grab_ = along - handleStart;
  } else {
    // Set before dragTo, which subtracts it to centre the handle on the pointer.
    grab_ = handleLength * 0.5f;
    dragTo(e.position);
  }
}

void Scrollbar::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }
void Scrollbar::onBeginDrag(PointerEventData&) {}

void Scrollbar::onDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  dragTo(e.position);
}

}  // namespace kiosa::ui
