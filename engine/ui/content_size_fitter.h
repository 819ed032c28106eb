#pragma once
// Sizes its own rectangle to the min or preferred size its object's layout elements offer
// (a text, a layout group), per axis, keeping the anchors.

#include "engine/core/component.h"
#include "engine/ui/layout_element.h"

namespace kiosa::ui {

class ContentSizeFitter : public Behaviour, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  void setHorizontalFit(FitMode m) { setFit(0, m); }
  FitMode verticalFit() const { return fit_[1]; }
  void setVerticalFit(FitMode m) { setFit(1, m); }

  void setLayoutHorizontal() override { fitAlong(0); }
  void setLayoutVertical() override { fitAlong(1); }

 protected:
  void onEnable() override { markDirty(); }
  void onDisable() override { markDirty(); }

 private:
  void setFit(int axis, FitMode m);
  void fitAlong(int axis);
  void markDirty();
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace kiosa::ui
