/*
 * Shows the SDK version and lets two sliders and a button resize the main window. ExOperation
 * records the window's size, and both slider handlers compute from those stored figures instead of
 * the current size, so repeated moves do not add up. ResetLayout writes the same stored size back.
 * Without the debug module or its main panel, the handlers and the reset return early.
 */
#include "debugpanel/pages/debug_page_settings.h"

#include <memory>

#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/package_common.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::HorizontalLayoutGroup;
using kiosa::ui::RectTransform;
using kiosa::ui::VerticalLayoutGroup;

namespace {

// The label travels in stringParam, which the text_label style reads. "LineSliderLayout" must
// match the key of the extra line style in GetStyles.
EleNodePtr SliderLine(const char* label, const char* sliderName) {
  auto text = MakeNode("text_label");
  text->stringParam = label;
  return MakeNode("LineLayout", {text, EleStyle::SliderLayout(1, sliderName)}, std::string("LineSliderLayout"));
}

}  // namespace

EleNodePtr DebugPageSettings::GetNode() {
  // Without a package service the version is empty and the line shows only its heading.
  const std::string version = zun::package() ? zun::package()->GetSdkVer() : std::string();
  const kiosa::Handle<DebugPageSettings> self(this);
  auto reset = PreStyleHelp::ButtonLayout(
      DebugPanelMainPanel::baseBtnStyle, "Reset\u00a0Layout",
      [self] {
        if (DebugPageSettings* page = self.get()) page->ResetLayout();
      },
      "ButtonLayout");
  return MakeNode("Page_Settings", {MakeNode("LineLayout", {EleStyle::LabelLayout("<b>SDK Version:</b>" + version, "LabelLayout", 18)}),
                                    SliderLine("Width:", "Slider_Width"), SliderLine("Height:", "Slider_Height"),
                                    MakeNode("LineLayout"), MakeNode("LineLayout", {reset})});
}

StyleDict DebugPageSettings::GetStyles() {
  auto page = NewStyle(Comps<VerticalLayoutGroup>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    // Heights are neither expanded nor controlled by the group, so each line keeps the height of
    // 30 given by its style.
    group.setChildForceExpandHeight(false);
    group.setChildControlHeight(false);
    group.setChildScaleHeight(true);
    group.setPadding({2, 2, 2, 2});
    group.setSpacing(2);
  });
  page->pivot = {0.5f, 1};
  auto line = NewStyle(Comps<HorizontalLayoutGroup>(), [](EleNode& node) { Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2); });
  line->size = {0, 30};
  line->pivot = {0.5f, 1};
  // Lists no components of its own: the HorizontalLayoutGroup it adjusts has to be on the node
  // already, from the general line style.
  auto sliderLine = NewStyle({}, [](EleNode& node) { Utils::NodeComp<HorizontalLayoutGroup>(node).setChildForceExpandWidth(false); });
  sliderLine->size = {0, 30};
  auto label = NewStyle(Comps<kiosa::ui::Text>(), [](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<kiosa::ui::Text>(node), kWhiteText, node.stringParam, kiosa::ui::TextAnchor::MiddleLeft,
                        false, 18, false);
  });
  return {{"Page_Settings", page},
          {"Page_Settings/LineLayout", line},
          {"LineSliderLayout", sliderLine},
          {"Page_Settings/LineLayout/text_label", label}};
}

void DebugPageSettings::ExOperation() {
  debug = ModuleEntry::GetModuleInternal<DebugModule>();
  // Two measures are kept because sizeDelta is relative to the anchors and is what gets written,
  // while rect gives the real size the reduction is a share of.
  if (RectTransform* main = debug ? debug->mainPanel.get() : nullptr) {
    fMainPanelOriginOffsetX = main->sizeDelta().x;
    fMainPanelOriginOffsetY = main->sizeDelta().y;
    fMainPanelOriginWidth = main->rect().width;
    fMainPanelOriginHeight = main->rect().height;
  }
  kiosa::SceneObject& root = gameObject();
  const kiosa::Handle<DebugPageSettings> self(this);
  auto wire = [&](kiosa::Handle<kiosa::ui::Slider>& slot, const char* path, void (DebugPageSettings::*handler)(float)) {
    kiosa::ui::Slider& slider = Utils::FindComp<kiosa::ui::Slider>(root, path);
    slot = &slider;
    slider.onValueChanged().addListener([self, handler](float value) {
      if (DebugPageSettings* page = self.get()) (page->*handler)(value);
    });
  };
  wire(slider_w, "LineLayout/Slider_Width", &DebugPageSettings::OnSliderWidth);
  wire(slider_h, "LineLayout/Slider_Height", &DebugPageSettings::OnSliderHeight);
}

void DebugPageSettings::OnSliderWidth(float value) {
  RectTransform* main = debug ? debug->mainPanel.get() : nullptr;
  if (!main) return;
  // With a stored offset of -40, a width of 800 and a rate of 0.5, a value of 1 gives -40, 0.5
  // gives -240 and 0 gives -440. The height part is passed through, so the sliders stay
  // independent.
  main->setSizeDelta({fMainPanelOriginOffsetX - rate * (1 - value) * fMainPanelOriginWidth, main->sizeDelta().y});
}

void DebugPageSettings::OnSliderHeight(float value) {
  RectTransform* main = debug ? debug->mainPanel.get() : nullptr;
  if (!main) return;
  main->setSizeDelta({main->sizeDelta().x, fMainPanelOriginOffsetY - (1 - value) * fMainPanelOriginHeight * rate});
}

void DebugPageSettings::ResetLayout() {
  RectTransform* main = debug ? debug->mainPanel.get() : nullptr;
  if (!main) return;
  main->setOffsetMax({-20, -20});
  main->setOffsetMin({20, 20});
  if (RectTransform* mini = debug->miniPanel.get()) mini->setAnchoredPosition({0, 0});
  // Must come after the offsets, because setting those also changes the size: -20 and 20 on an
  // axis alone would leave a sizeDelta of -40.
  main->setSizeDelta({fMainPanelOriginOffsetX, fMainPanelOriginOffsetY});
}

}  // namespace Zun
