// Title lines and sliders.

#include "debugpanel/ui/template_support.h"
#include "debugpanel/ui/utils.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Zun::WID {

using namespace detail;
using kiosa::ui::Image;
using kiosa::ui::RectTransform;

// Nests three levels: a root that holds the place and height, a background filling it, and the
// caption filling the background. The caption is a child of the background so that it is drawn on
// top of it.
EleNodePtr EleStyle::TitleLineLayout(const std::string& sTitle, float fHeight, kiosa::Color bgColor,
                                     kiosa::Color fontColor, const std::string& sNodeName) {
  auto root = NewStyle(Comps<kiosa::ui::LayoutElement>(), [fHeight](EleNode& node) {
    // Gives a parent layout group a height to respect when it sizes its children, as it may
    // override the offsets set below.
    Utils::NodeComp<kiosa::ui::LayoutElement>(node).setMinHeight(fHeight);
  });
  root->pivot = {0, 1};
  // The vertical offsets lie exactly fHeight apart: a height of 30 gives -26 and 4. The right edge
  // reaches 3 past the parent's.
  root->styleEx = Placement({0, 0}, {1, 1}, {0, 4 - fHeight}, {3, 4});
  const Color32 font = ToColor32(fontColor);
  auto text = MakeNode("text_title", {}, FillStyle(Comps<kiosa::ui::Text>(), [sTitle, font](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<kiosa::ui::Text>(node), font, sTitle, kiosa::ui::TextAnchor::MiddleCenter, true,
                        28, false);
  }));
  auto background = MakeNode("img_bg", {text}, FillStyle(Comps<Image>(), [bgColor](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor(bgColor);
  }));
  return MakeNode(sNodeName, {background}, root);
}

namespace {

// A style with a fixed placement and no deferred operation, for parts that need only a rectangle
// and perhaps an image.
std::shared_ptr<EleStyle> Placed(EleStyle::ComponentList comps, kiosa::Vec2 anchorMin, kiosa::Vec2 anchorMax,
                                 kiosa::Vec2 offsetMin, kiosa::Vec2 offsetMax) {
  auto style = NewStyle(std::move(comps), {});
  style->styleEx = Placement(anchorMin, anchorMax, offsetMin, offsetMax);
  return style;
}

}  // namespace

EleNodePtr EleStyle::SliderLayout(float startValue, const std::string& sNodeName) {
  auto root = NewStyle(Comps<kiosa::ui::Slider, kiosa::ui::LayoutElement>(), [startValue](EleNode& node) {
    kiosa::SceneObject& go = Utils::NodeObject(node);
    auto& slider = Utils::NodeComp<kiosa::ui::Slider>(node);
    slider.setTransition(kiosa::ui::Transition::None);
    // Both paths must match the node names at the end of this function. The lookups work because
    // operations run once the whole tree exists.
    slider.setFillRect(&Utils::FindComp<RectTransform>(go, "Fill Area/Fill"));
    slider.setHandleRect(&Utils::FindComp<RectTransform>(go, "Handle Slide Area/Handle"));
    // Set after the fill and handle are wired, so that the starting value can position them.
    slider.setValue(startValue);
    Utils::NodeComp<kiosa::ui::LayoutElement>(node).setFlexibleWidth(1);
  });
  // Insets the bar by 12 at top and bottom, which leaves a 6-high strip in a 30-high row.
  auto background = Placed(Comps<Image>(), {0, 0}, {1, 1}, {0, 12}, {0, -12});
  background->bFillUp = true;
  auto fillArea = Placed({}, {0, 1}, {1, 1}, {5, 12}, {-15, -12});
  auto fill = Placed(Comps<Image>(), {0, 0}, {0, 1}, {-5, 0}, {5, 0});
  // The 5 on each side is half the handle's width of 10 (-5 to 5 around its anchor), so at either
  // end of its travel the handle just meets the slider's edge.
  auto handleArea = Placed({}, {0, 0}, {1, 1}, {5, 0}, {-5, 0});
  auto handle = Placed(Comps<Image>(), {0, 0}, {0, 1}, {-5, 0}, {5, 0});
  return MakeNode(sNodeName,
                  {MakeNode("Background", {}, background),
                   MakeNode("Fill Area", {MakeNode("Fill", {}, fill)}, fillArea),
                   MakeNode("Handle Slide Area", {MakeNode("Handle", {}, handle)}, handleArea)},
                  root);
}

}  // namespace Zun::WID
