/*
 * Moves a content rectangle inside a view rectangle and keeps two optional scrollbars in step with
 * it. The pointer and wheel handlers set the content's position directly, while lateUpdate adds
 * the motion that goes on without input, samples the drag speed into velocity_ and reports
 * changes. Edge handling rests on updateBounds, which measures content and view in the view's own
 * space, and on offsetToBounds, which turns that into the correction that closes a gap at an edge.
 * A user's move of a scrollbar comes back through setNormalizedOn, while updates sent to the bars
 * are silent, so the two do not chase each other.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_conversion.h"
#include "engine/ui/scrollbar.h"

namespace kiosa::ui {
namespace {

constexpr float kTolerance = 0.001f;

/// How far a drag past the edge shows: less and less as it goes further.
float rubberDelta(float overStretch, float viewSize) {
  // An empty view has no scale to measure the stretch against, and the division below needs one.
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // The result approaches viewSize but never reaches it. With a view of 200, a stretch of 100
  // shows as about 43: 1 - 1 / 1.275 is 0.216, times 200.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

// Uses a rational approximation of exponential decay, so a long dt stays stable. From 0 to 10 at
// rest with smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and decay about 0.67, so the first
// step reaches about 0.62 and leaves a velocity near 54 for the next call.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never overshoot the target
    out = target;
    velocity = 0;
  }
  return out;
}

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::setContent(RectTransform* r) { content_ = r; }
RectTransform* ScrollRect::viewport() const { return viewport_.get(); }
void ScrollRect::setViewport(RectTransform* r) { viewport_ = r; }

// Null when no viewport is set and the object's own transform is not a RectTransform, so callers
// check before using it.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

Scrollbar* ScrollRect::horizontalScrollbar() const { return bars_[0].get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return bars_[1].get(); }

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
  // Must run before the slot changes, because the stored token belongs to the old bar and could
  // not be removed from the new one.
  bindScrollbars(false);
  bars_[0] = s;
  if (isActiveAndEnabled()) bindScrollbars(true);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
  bindScrollbars(false);
  bars_[1] = s;
  if (isActiveAndEnabled()) bindScrollbars(true);
}

// A token of 0 means not bound. That makes repeated calls harmless: a bound bar gets no second
// listener and an unbound one has nothing removed.
void ScrollRect::bindScrollbars(bool on) {
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = bars_[a].get();
    if (!bar) {
      // The bar is gone and its listener list with it, so the token is just forgotten.
      barTokens_[a] = 0;
      continue;
    }
    if (!on) {
      if (barTokens_[a]) bar->onValueChanged().removeListener(barTokens_[a]);
      barTokens_[a] = 0;
    } else if (!barTokens_[a]) {
      // The listener holds a handle instead of `this`, so a bar that outlives the scroll area
      // finds null and does nothing.
      const Handle<ScrollRect> self(this);
      barTokens_[a] = bar->onValueChanged().addListener([self, a](float v) {
        if (ScrollRect* s = self.get()) s->setNormalizedOn(a, v);
      });
    }
  }
}

void ScrollRect::onEnable() {
  bindScrollbars(true);
  // Makes the next late update refresh the scrollbars and take a new snapshot without announcing a
  // change, and keeps the first drag sample from using an old position.
  hasPrev_ = false;
}

void ScrollRect::onDisable() {
  bindScrollbars(false);
  dragging_ = false;
  velocity_ = {};
}

bool ScrollRect::canScroll() const { return isActiveAndEnabled() && content_.alive() && viewRect(); }

// Refreshes the mutable view_ and contentBounds_. Other methods read these as a cache, so a call
// must come after any move or resize and before the read. Without a view or content both become
// empty.
void ScrollRect::updateBounds() const {
  const RectTransform* view = viewRect();
  const RectTransform* content = content_.get();
  if (!view || !content) {
    view_ = contentBounds_ = {};
    return;
  }
  const Rect vr = view->rect();
  view_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  // Content corners go through world space into view space, so a scaled or rotated content still
  // gives an axis-aligned box there.
  const Mat4 toView = view->worldMatrix().inverse();
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vec3& corner : content->worldCorners()) {
    const Vec2 p = toView.transformPoint(corner).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 size = b.size(), centre = (b.min + b.max) * 0.5f;
  const Vec2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    const float excess = componentOf(view_.size(), a) - componentOf(size, a);
    if (excess > 0) {
      // Pivot 0 keeps the low edge in place and pivot 1 the high edge. For content 0..60 in a view
      // 0..100 with pivot 0, excess is 40, the centre moves from 30 to 50 and the bounds become
      // 0..100.
      component(centre, a) -= excess * (componentOf(pivot, a) - 0.5f);
      component(size, a) = componentOf(view_.size(), a);
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after moving by `delta`, zero on an axis that fits or does not
// scroll. With view 0..100 and content 0..300, a delta of 20 leaves a gap at the low edge, so
// toMin and the result are -20.
Vec2 ScrollRect::offsetToBounds(Vec2 delta) const {
  Vec2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  updateBounds();
  const bool scrolls[2] = {horizontal_, vertical_};
  for (int a = 0; a < 2; ++a) {
    if (!scrolls[a]) continue;
    const float lo = componentOf(contentBounds_.min, a) + componentOf(delta, a);
    const float hi = componentOf(contentBounds_.max, a) + componentOf(delta, a);
    const float toMax = componentOf(view_.max, a) - hi;
    const float toMin = componentOf(view_.min, a) - lo;
    // Bounds are at least as large as the view, so a gap can open at one end at a time and one
    // branch is enough.
    if (toMin < -kTolerance) component(offset, a) = toMin;
    else if (toMax > kTolerance) component(offset, a) = toMax;
  }
  return offset;
}

float ScrollRect::normalizedOn(int axis) const {
  updateBounds();
  const float contentSize = componentOf(contentBounds_.size(), axis);
  const float viewSize = componentOf(view_.size(), axis);
  // Nothing is hidden here, so the division below would be by zero or nearly so.
  if (contentSize <= viewSize + kTolerance)
    return componentOf(view_.min, axis) > componentOf(contentBounds_.min, axis) + kTolerance ? 1.0f : 0.0f;
  // The share of the hidden length lying below the view. Content -50..250 in a view 0..100 gives
  // 50 / 200 = 0.25.
  return (componentOf(view_.min, axis) - componentOf(contentBounds_.min, axis)) / (contentSize - viewSize);
}

// The inverse of normalizedOn: with 200 hidden and t 0.25 the content's low edge goes 50 below the
// view's. t is not clamped, and the move applies even on an axis where dragging is turned off.
void ScrollRect::setNormalizedOn(int axis, float t) {
  RectTransform* content = content_.get();
  if (!content) return;
  updateBounds();
  const float hidden = componentOf(contentBounds_.size(), axis) - componentOf(view_.size(), axis);
  const float targetMin = componentOf(view_.min, axis) - t * hidden;
  const float shift = targetMin - componentOf(contentBounds_.min, axis);
  // A shift this small is treated as already there, which also leaves the velocity alone.
  if (std::fabs(shift) <= 0.01f) return;
  Vec2 p = content->anchoredPosition();
  component(p, axis) += shift;
  content->setAnchoredPosition(p);
  // An explicit position wins over coasting, which would otherwise carry the content on from it.
  component(velocity_, axis) = 0;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedOn(0, p.x);
  setNormalizedOn(1, p.y);
}

// Drag, wheel and coasting all write through here, so an axis that is turned off keeps its present
// coordinate.
void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* content = content_.get();
  if (!content) return;
  const Vec2 now = content->anchoredPosition();
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (p != now) content->setAnchoredPosition(p);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
  // Catches coasting content before a drag takes hold.
  if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !canScroll()) return;
  // The start point is kept in view space, which stays put while the content moves under the
  // pointer.
  if (!screenPointToLocalPointInRectangle(*viewRect(), e.position, nullptr, pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !canScroll()) return;
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(*viewRect(), e.position, nullptr, local)) return;
  // Worked out from the drag's start and not from the last event, so rounding and edge corrections
  // do not build up.
  Vec2 position = contentStart_ + (local - pointerStart_);
  const Vec2 offset = offsetToBounds(position - content_->anchoredPosition());
  position += offset;
  // Adding offset has put the content at the edge; this lets part of the overshoot back in. For
  // 100 past the edge offset is -100, and in a view of 200 the content ends up about 43 past it.
  if (movement_ == MovementType::Elastic) {
    updateBounds();
    for (int a = 0; a < 2; ++a)
      if (componentOf(offset, a) != 0)
        component(position, a) -= rubberDelta(componentOf(offset, a), componentOf(view_.size(), a));
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& e) {
  if (!canScroll()) return;
  Vec2 delta = e.scrollDelta;
  delta.y = -delta.y;  // wheel down (negative) moves the content up
  // With one axis enabled, the stronger wheel component drives it, so a sideways wheel can still
  // scroll a vertical list.
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = content_->anchoredPosition() + delta * sensitivity_;
  // Elastic content may pass the edge here, and lateUpdate then springs it back.
  if (movement_ == MovementType::Clamped) position += offsetToBounds(position - content_->anchoredPosition());
  setContentPosition(position);
}

void ScrollRect::lateUpdate() {
  RectTransform* content = content_.get();
  if (!content || !viewRect()) return;
  // Comes before any measuring, since showing or hiding a bar can resize the viewport.
  updateScrollbarLayout();
  const float dt = static_cast<float>(Player::current().time().unscaledDeltaTime);
  Vec2 offset = offsetToBounds({0, 0});
  if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float& v = component(velocity_, a);
      // Past an edge the spring replaces inertia on that axis and works even with inertia off.
      if (movement_ == MovementType::Elastic && componentOf(offset, a) != 0) {
        const float from = componentOf(position, a);
        component(position, a) = smoothDamp(from, from + componentOf(offset, a), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // Raising to dt makes the slowdown independent of frame rate. At rate 0.135 a speed of 100
        // falls to about 37 after half a second and 13.5 after a whole one.
        v *= std::pow(deceleration_, dt);
        if (std::fabs(v) < 1) v = 0;
        component(position, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement_ == MovementType::Clamped) {
      const Vec2 stop = offsetToBounds(position - content->anchoredPosition());
      position += stop;
      // Coasting into an edge ends there.
      if (stop.x != 0) velocity_.x = 0;
      if (stop.y != 0) velocity_.y = 0;
    }
    setContentPosition(position);
  }
  // Blends the measured drag speed into velocity_ so that release has a speed to coast with. A
  // frame of 0.02 s counts for a fifth, and one of 0.1 s or more replaces the old value.
  if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
    const Vec2 moved = (content->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vec2::lerp(velocity_, moved, std::min(dt * 10, 1.0f));
  }
  updateBounds();
  if (!hasPrev_ || view_ != prevView_ || contentBounds_ != prevContent_ || content->anchoredPosition() != prevPosition_) {
    updateScrollbars(offsetToBounds({0, 0}));
    if (hasPrev_) onValueChanged_.invoke(normalizedPosition());
    // Listeners may have moved the content, so the snapshot is taken from fresh bounds and their
    // move does not count as a change in the next update.
    updateBounds();
    prevView_ = view_;
    prevContent_ = contentBounds_;
    prevPosition_ = content->anchoredPosition();
    hasPrev_ = true;
  }
}

void ScrollRect::updateScrollbars(Vec2 offset) {
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = bars_[a].get();
    if (!bar) continue;
    const float contentSize = componentOf(contentBounds_.size(), a);
    const float viewSize = componentOf(view_.size(), a);
    // The handle shrinks while content is past an edge: view 100 and content 400 give 0.25, or 0.2
    // when pulled 20 beyond.
    bar->setSize(contentSize > 0 ? clamp01((viewSize - std::fabs(componentOf(offset, a))) / contentSize) : 1);
    // A notifying call would return through setNormalizedOn and zero the velocity in the middle of
    // coasting.
    bar->setValueWithoutNotify(normalizedOn(a));
  }
}

// Needs live content, which lateUpdate checks first.
void ScrollRect::updateScrollbarLayout() {
  const RectTransform* self = dynamic_cast<RectTransform*>(&transform());
  RectTransform* content = content_.get();
  bool shown[2] = {false, false};
  bool expand = false;
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = bars_[a].get();
    if (!bar) continue;
    if (visibility_[a] == ScrollbarVisibility::Permanent) {
      shown[a] = bar->gameObject().activeSelf();
      continue;
    }
    const bool expanding = visibility_[a] == ScrollbarVisibility::AutoHideAndExpandViewport;
    expand = expand || expanding;
    // An expanding viewport changes size with the bars, so it is measured by the full area;
    // otherwise a bar's visibility would depend on its own result.
    const RectTransform* room = expanding ? self : viewRect();
    const float contentSize = componentOf(content->rect().size(), a);
    const float roomSize = room ? componentOf(room->rect().size(), a) : 0;
    shown[a] = contentSize > roomSize + 0.01f;
    if (bar->gameObject().activeSelf() != shown[a]) bar->gameObject().setActive(shown[a]);
  }
  RectTransform* view = viewport_.get();
  // A viewport that is the scroll area itself has no outer room to fill.
  if (!expand || !view || view == self) return;
  // One expanding axis is enough to drive the viewport, and then a shown bar on either axis takes
  // its room. A vertical bar 20 wide with spacing -3 gives a delta.x of -17.
  Vec2 delta;
  if (Scrollbar* v = bars_[1].get(); v && shown[1] && v->rectTransform())
    delta.x = -(v->rectTransform()->rect().width + barSpacing_[1]);
  if (Scrollbar* h = bars_[0].get(); h && shown[0] && h->rectTransform())
    delta.y = -(h->rectTransform()->rect().height + barSpacing_[0]);
  view->setPlacement({0, 0}, {1, 1}, view->pivot(), delta, {0, 0});
}

}  // namespace kiosa::ui
