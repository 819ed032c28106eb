#pragma once
// A scrolling area: a content rectangle moved inside a viewport by dragging and by the scroll
// wheel. After a drag the content coasts with its release velocity, slowing by decelerationRate
// per second (inertia). At the ends: Unrestricted lets it go anywhere, Clamped stops it at the
// edges (its velocity on that axis drops to zero), Elastic lets it go past them with resistance
// and springs it back.
//
// The normalised position per axis runs from 0 to 1: 0 is the left and the bottom, 1 the right
// and the top. Content no larger than the viewport reads 1 while its low edge lies below (or left
// of) the viewport's, else 0. Each late update, when the content moved or the content or
// viewport changed size (by code too), the scrollbars follow and onValueChanged announces the
// position.
// Motion runs on unscaled time.
//
// Scrollbars per axis: Permanent; AutoHide (shown only while the content is larger than the
// viewport); AutoHideAndExpandViewport (also stretches the viewport over the bar's room while
// the bar is hidden; the viewport is then driven to fill the scroll area, less the bar and
// `spacing` on the axis where a bar shows).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  RectTransform* content() const;
  void setContent(RectTransform* r);
  /// The viewport; the scroll area's own rectangle when none is set.
  RectTransform* viewport() const;
  void setViewport(RectTransform* r);
  RectTransform* viewRect() const;

  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void setMovementType(MovementType m) { movement_ = m; }
  float elasticity() const { return elasticity_; }
  void setElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return deceleration_; }
  void setDecelerationRate(float r) { deceleration_ = r; }
  float scrollSensitivity() const { return sensitivity_; }
  void setScrollSensitivity(float s) { sensitivity_ = s; }

  Scrollbar* horizontalScrollbar() const;
  void setHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const;
  void setVerticalScrollbar(Scrollbar* s);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return visibility_[0]; }
  void setHorizontalScrollbarVisibility(ScrollbarVisibility v) { visibility_[0] = v; }
  ScrollbarVisibility verticalScrollbarVisibility() const { return visibility_[1]; }
  void setVerticalScrollbarVisibility(ScrollbarVisibility v) { visibility_[1] = v; }
  float horizontalScrollbarSpacing() const { return barSpacing_[0]; }
  void setHorizontalScrollbarSpacing(float s) { barSpacing_[0] = s; }
  float verticalScrollbarSpacing() const { return barSpacing_[1]; }
  void setVerticalScrollbarSpacing(float s) { barSpacing_[1] = s; }

  /// Content movement in canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedOn(0); }
  void setHorizontalNormalizedPosition(float t) { setNormalizedOn(0, t); }
  float verticalNormalizedPosition() const { return normalizedOn(1); }
  void setVerticalNormalizedPosition(float t) { setNormalizedOn(1, t); }

  UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onScroll(PointerEventData& e) override;

  /// Where the content would have to move by `delta` to stay within the viewport's edges.
  Vec2 offsetToBounds(Vec2 delta) const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  bool canScroll() const;
  void updateBounds() const;
  float normalizedOn(int axis) const;
  void setNormalizedOn(int axis, float t);
  void setContentPosition(Vec2 p);
  void updateScrollbars(Vec2 offset);
  void updateScrollbarLayout();
  void bindScrollbars(bool on);

  Handle<RectTransform> content_, viewport_;
  Handle<Scrollbar> bars_[2];
  ListenerToken barTokens_[2] = {0, 0};
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float sensitivity_ = 1;
  ScrollbarVisibility visibility_[2] = {ScrollbarVisibility::Permanent, ScrollbarVisibility::Permanent};
  float barSpacing_[2] = {-3, -3};

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_;
  mutable Bounds view_, contentBounds_;
  Bounds prevView_, prevContent_;
  Vec2 prevPosition_;
  bool hasPrev_ = false;
  UiEvent<Vec2> onValueChanged_;
};

/// Moves `current` toward `target` like a critically damped spring taking about `smoothTime`
/// seconds; `velocity` carries the motion between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace kiosa::ui
