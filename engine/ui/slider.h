#pragma once
// A slider: a value between minValue and maxValue shown by a fill rectangle (stretched from the
// start to the value) and a handle rectangle (anchored at the value). Pressing anywhere on the
// track jumps to that point; dragging follows the pointer with no drag threshold.

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  RectTransform* fillRect() const;
  void setFillRect(RectTransform* r);
  RectTransform* handleRect() const;
  void setHandleRect(RectTransform* r);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d);
  float minValue() const { return min_; }
  void setMinValue(float v);
  float maxValue() const { return max_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(min_, max_, clamp01(t))); }
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  void onPointerDown(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

 protected:
  void onEnable() override;

 private:
  int axis() const;
  bool reversed() const;
  float clampValue(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  void dragTo(Vec2 screen);

  Handle<RectTransform> fill_, handle_;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Vec2 grabOffset_;
  UiEvent<float> onValueChanged_;
};

}  // namespace kiosa::ui
