/*
 * Supplies the node trees and matching styles from which the tool pages build scroll views, close
 * buttons and toggle rows. Trees and styles meet by name only: ScrollViewNode puts style names on
 * its nodes, and ScrollViewStyles returns a dictionary with those keys. The style callbacks then
 * find child objects by their node names, so renaming a node means changing the lookups too.
 */
#include "debugpanel/pages/page_styles.h"

#include <memory>
#include <utility>

#include "debugpanel/ui/template_support.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scrollbar.h"

namespace Zun::PageStyles {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::ContentSizeFitter;
using kiosa::ui::Image;
using kiosa::ui::RectTransform;
using kiosa::ui::VerticalLayoutGroup;

// Pass the same `barStyle` here and to ScrollViewStyles, otherwise the bar's node names a style
// the dictionary lacks.
EleNodePtr ScrollViewNode(const std::string& name, EleNode::ChildList content, const std::string& barStyle) {
  auto bar = MakeNode("Scrollbar Vertical",
                      {MakeNode("Sliding Area", {MakeNode("Handle", {}, std::string("Handle"))}, std::string("Sliding Area"))},
                      barStyle);
  auto viewport = MakeNode("Viewport", {MakeNode("Content", std::move(content), std::string("Content"))}, std::string("Viewport"));
  return MakeNode(name, {viewport, bar}, std::string("ScrollView"));
}

StyleDict ScrollViewStyles(const std::string& barStyle) {
  auto view = FillStyle(Comps<kiosa::ui::ScrollRect>(), [](EleNode& node) {
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    kiosa::SceneObject& go = Utils::NodeObject(node);
    WireScrollArea(area, go);
    area.setHorizontal(false);
    // Looks the bar up by its node name, not by `barStyle`, so the bar's object must already exist
    // below the scroll view when this callback runs.
    area.setVerticalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Vertical"));
    area.setVerticalScrollbarVisibility(kiosa::ui::ScrollbarVisibility::AutoHideAndExpandViewport);
  });
  view->pivot = {0, 1};
  auto content = FillStyle(Comps<VerticalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildForceExpandHeight(false);
    // Rows keep their own heights and the fitter sizes the column around them: three rows of 30
    // with spacing 5 give 3 * 30 + 2 * 5 = 100.
    group.setChildControlHeight(false);
    group.setSpacing(5);
    Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  });
  // With the pivot at the top left, the column grows downwards as rows are added.
  content->pivot = {0, 1};
  auto bar = VerticalBarStyle();
  auto sliding = FillStyle(Comps<Image>(), [](EleNode& node) { Utils::NodeComp<Image>(node).setColor({0.5f, 0.5f, 0.5f, 1}); });
  auto handle = FillStyle(Comps<Image>(), [](EleNode& node) { Utils::NodeComp<Image>(node).setColor({1, 1, 1, 1}); });
  // `barStyle` shares this dictionary with five fixed names and must differ from them.
  return {{"ScrollView", view},     {"Viewport", MaskedViewportStyle()}, {"Content", content},
          {barStyle, bar},          {"Sliding Area", sliding},          {"Handle", handle}};
}

std::shared_ptr<EleStyle> VerticalBarStyle() {
  auto bar = NewStyle(Comps<kiosa::ui::Scrollbar>(), [](EleNode& node) {
    auto& scrollbar = Utils::NodeComp<kiosa::ui::Scrollbar>(node);
    scrollbar.setTransition(kiosa::ui::Transition::None);
    scrollbar.setHandleRect(&Utils::FindComp<RectTransform>(Utils::NodeObject(node), "Sliding Area/Handle"));
    scrollbar.setDirection(kiosa::ui::ScrollbarDirection::BottomToTop);
  });
  bar->pivot = {1, 1};
  // Both anchors sit at x = 1, so the offsets -20 and 0 give a fixed width of 20, while the y
  // anchors 0 and 1 make the height follow the parent.
  bar->styleEx = Placement({1, 0}, {1, 1}, {-20, 0}, {0, 0});
  return bar;
}

std::shared_ptr<EleStyle> TopRightCloseButton() {
  // Ignoring the layout keeps the line's layout group from moving or resizing the button, so the
  // placement below holds.
  auto close = NewStyle(Comps<kiosa::ui::LayoutElement>(),
                        [](EleNode& node) { Utils::NodeComp<kiosa::ui::LayoutElement>(node).setIgnoreLayout(true); });
  close->pivot = {1, 1};
  close->styleEx = Placement({1, 1}, {1, 1}, {-100, -30}, {0, 0});
  return close;
}

// With scaled heights a child 40 high at scale 0.5 takes up 20. Whether the group controls its
// children's heights is left as the caller has it.
void PageColumn(VerticalLayoutGroup& group) {
  group.setChildForceExpandHeight(false);
  group.setChildScaleHeight(true);
  group.setPadding({2, 2, 2, 2});
  group.setSpacing(2);
}

kiosa::SceneObject& GenerateToggleRow(const std::string& sTitle, const std::string& sCheckTxt, kiosa::ui::ToggleGroup& group,
                                      float height) {
  auto row = std::make_shared<EleStyle>();
  row->size = {0, height};
  // The key must equal the style name passed to ToggleLayout below, or the row does not get
  // `height`.
  const StyleDict styles{{"ToggleLayout", row}};
  auto node = EleStyle::ToggleLayout(sTitle, sCheckTxt, false, true, {}, &group, "ToggleLayout", 18);
  Utils::GenerateNodes({node}, &styles, group.gameObject());
  // The node's object is read only after GenerateNodes has built the tree.
  return *node->go;
}

}  // namespace Zun::PageStyles
