#pragma once
// Layout sizes a component offers for its rectangle. Values below zero are "not set" and are
// ignored; among the components of one object that set a value, the highest layoutPriority wins
// and equal priorities take the largest value. Layout asks each element to compute its horizontal
// inputs before reading widths, and its vertical inputs (after widths are assigned) before
// reading heights.
//
// LayoutElement is the component that sets them by hand, or takes an object out of layout.

#include "engine/core/component.h"

namespace kiosa::ui {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void calculateLayoutInputHorizontal() {}
  virtual void calculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

/// Something that sets rectangles in the layout pass: layout groups and size fitters.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void setLayoutHorizontal() = 0;
  virtual void setLayoutVertical() = 0;
};

/// Marks objects whose children a layout group places (the rebuild climbs through them).
class ILayoutGroup : public ILayoutController {};

class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void setIgnoreLayout(bool on);
  float minWidth() const override { return minWidth_; }
  void setMinWidth(float v) { set(minWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void setMinHeight(float v) { set(minHeight_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void setPreferredWidth(float v) { set(preferredWidth_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void setPreferredHeight(float v) { set(preferredHeight_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void setFlexibleWidth(float v) { set(flexibleWidth_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void setFlexibleHeight(float v) { set(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void setLayoutPriority(int p);

 protected:
  void onEnable() override { markDirty(); }
  void onDisable() override { markDirty(); }

 private:
  void set(float& field, float v);
  void markDirty();
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace kiosa::ui
