#pragma once
// The main window's settings: the framework's version, two sliders narrowing the window (at 0 it
// keeps `1 - rate` of the width or height it had when this page was first shown, towards its
// top-left corner) and a button putting the window and the mini panel back in place.

#include <string>

#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/slider.h"

namespace Zun {

class DebugModule;

class DebugPageSettings : public DebugPageBase {
 public:
  kiosa::Handle<kiosa::ui::Slider> slider_w, slider_h;
  float fMainPanelOriginOffsetX = 0, fMainPanelOriginOffsetY = 0;
  float fMainPanelOriginWidth = 0, fMainPanelOriginHeight = 0;
  float rate = 0.5f;

  std::string sName() const override { return "Settings"; }
  int iOrder() const override { return 2; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void OnSliderWidth(float value);
  void OnSliderHeight(float value);
  void ResetLayout();

 private:
  DebugModule* debug = nullptr;
};

}  // namespace Zun
