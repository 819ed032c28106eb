#pragma once
// A scrollbar: a handle of `size` (a fraction of the track) at `value` (0 at the start, 1 at
// the end of the track). Dragging the handle moves it with the pointer; pressing the track
// beside it brings the handle's middle to the pointer. With numberOfSteps above 1 the value
// snaps to that many evenly spaced stops.

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  RectTransform* handleRect() const;
  void setHandleRect(RectTransform* r);
  ScrollbarDirection direction() const { return direction_; }
  void setDirection(ScrollbarDirection d);
  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float size() const { return size_; }
  void setSize(float s);
  int numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int n);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }
  /// The axis it scrolls: 0 horizontal, 1 vertical.
  int axis() const;

  void onPointerDown(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

 protected:
  void onEnable() override;

 private:
  bool reversed() const;
  float snap(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  bool trackPoint(Vec2 screen, float& along, float& trackStart, float& trackLength) const;
  void dragTo(Vec2 screen);

  Handle<RectTransform> handle_;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  float grab_ = 0;  // where along the handle it is held, from the handle's start
  UiEvent<float> onValueChanged_;
};

}  // namespace kiosa::ui
