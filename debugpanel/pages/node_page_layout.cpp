/*
 * Describes the pages' title line, lines and scroll area as node trees, and supplies the styles
 * that place and wire them. A node is tied to its style by a style name or by its path, so the
 * names in the builders and the keys in Styles must change together. Style callbacks work on a
 * node's scene object and find its children by path. GenerateRowTemplate stands apart: it has its
 * own small style table and creates its objects at once under the given content.
 */
#include "debugpanel/pages/node_page_layout.h"

#include <utility>

#include "debugpanel/pages/node_tree_view_item_node.h"
#include "debugpanel/ui/template_support.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun::NodePageLayout {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::Image;
using kiosa::ui::LayoutElement;
using kiosa::ui::RectTransform;

namespace {

// The two inner names are also the path by which ScrollbarStyle finds the handle.
EleNodePtr Scrollbar(const char* name, const char* style) {
  return MakeNode(name, {MakeNode("Sliding Area", {MakeNode("Handle", {}, std::string("Handle"))}, std::string("Sliding Area"))},
                  std::string(style));
}

std::shared_ptr<EleStyle> ScrollbarStyle(kiosa::ui::ScrollbarDirection direction) {
  return NewStyle(Comps<kiosa::ui::Scrollbar>(), [direction](EleNode& node) {
    auto& bar = Utils::NodeComp<kiosa::ui::Scrollbar>(node);
    bar.setTransition(kiosa::ui::Transition::None);
    bar.setHandleRect(&Utils::FindComp<RectTransform>(Utils::NodeObject(node), "Sliding Area/Handle"));
    bar.setDirection(direction);
  });
}

std::shared_ptr<EleStyle> ImageFill(kiosa::Color color) {
  return FillStyle(Comps<Image>(), [color](EleNode& node) { Utils::NodeComp<Image>(node).setColor(color); });
}

std::shared_ptr<EleStyle> TextStyle(Color32 color, const std::string& content, kiosa::ui::TextAnchor anchor, bool fill) {
  // The callback keeps its own copy of the text, so the style does not depend on the caller's
  // string.
  auto op = [color, content, anchor](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<kiosa::ui::Text>(node), color, content, anchor, false, 20, true);
  };
  return fill ? FillStyle(Comps<kiosa::ui::Text>(), op) : NewStyle(Comps<kiosa::ui::Text>(), op);
}

}  // namespace

EleNodePtr TitleLine(const std::string& title, std::function<void()> onClose) {
  // Styles places the close button by the path of these two names below the page root; renaming
  // either loses its placement.
  return Line("Layout_PageTitle", {EleStyle::TitleLineLayout(title, 40, {0, 0, 0, 1}, {1, 1, 1, 1}, "TitleLineLayout"),
                                   EleStyle::ButtonLayout("关闭", std::move(onClose), "btn_close")});
}

EleNodePtr Line(const std::string& name, EleNode::ChildList children) {
  return MakeNode(name, std::move(children), std::string("LineLayout"));
}

EleNodePtr ScrollArea(const std::string& name, EleNode::ChildList overContent) {
  // The extra nodes become siblings after Content, inside the viewport but not children of
  // Content.
  EleNode::ChildList viewport{MakeNode("Content", {}, std::string("Content"))};
  for (EleNodePtr& node : overContent) viewport.push_back(std::move(node));
  return MakeNode(name,
                  {MakeNode("Viewport", std::move(viewport), std::string("Viewport")),
                   Scrollbar("Scrollbar Vertical", "Scrollbar_Ver"), Scrollbar("Scrollbar Horizontal", "Scrollbar_Hor")},
                  std::string("ScrollView"));
}

// Root serves as the key of the page's own style and as the start of the close button's path, so
// it must match the page's top node.
StyleDict Styles(const std::string& root, kiosa::Color background) {
  auto page = FillStyle(Comps<Image, kiosa::ui::VerticalLayoutGroup>(), [background](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor(background);
    auto& group = Utils::NodeComp<kiosa::ui::VerticalLayoutGroup>(node);
    group.setPadding({2, 2, 2, 2});
    group.setSpacing(2);
    // Spare height is not shared out among the children by force, so the lines can keep their 40
    // units.
    group.setChildForceExpandHeight(false);
    group.setChildScaleHeight(true);
  });
  // Anchored to all four corners and inset by 10 units on each side.
  page->styleEx = Placement({0, 0}, {1, 1}, {10, 10}, {-10, -10});
  auto line = NewStyle(Comps<kiosa::ui::HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::HorizontalLayoutGroup>(node).setSpacing(2);
    auto& element = Utils::NodeComp<LayoutElement>(node);
    element.setMinHeight(40);
    // Minimum and preferred height agree, so the vertical group gets the same 40 units from
    // either.
    element.setPreferredHeight(40);
  });
  line->size = {0, 40};
  // Takes the button out of the line's horizontal group, which would otherwise position it; the
  // placement below then puts it as a 100 by 40 box in the top right corner.
  auto close = NewStyle(Comps<LayoutElement>(), [](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setIgnoreLayout(true); });
  close->pivot = {1, 1};
  close->styleEx = Placement({1, 1}, {1, 1}, {-100, -40}, {0, 0});
  auto scroll = FillStyle(Comps<kiosa::ui::ScrollRect>(), [](EleNode& node) {
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    kiosa::SceneObject& go = Utils::NodeObject(node);
    WireScrollArea(area, go);
    area.setHorizontal(false);
    // These names must match the scrollbar nodes that ScrollArea creates.
    area.setVerticalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Vertical"));
    area.setHorizontalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Horizontal"));
    area.setVerticalScrollbarVisibility(kiosa::ui::ScrollbarVisibility::AutoHideAndExpandViewport);
    area.setHorizontalScrollbarVisibility(kiosa::ui::ScrollbarVisibility::AutoHideAndExpandViewport);
  });
  scroll->pivot = {0, 1};
  auto vbar = ScrollbarStyle(kiosa::ui::ScrollbarDirection::BottomToTop);
  vbar->pivot = {1, 1};
  // A strip 20 units wide along the whole right edge.
  vbar->styleEx = Placement({1, 0}, {1, 1}, {-20, 0}, {0, 0});
  auto hbar = ScrollbarStyle(kiosa::ui::ScrollbarDirection::LeftToRight);
  hbar->pivot = {0, 0};
  // A strip 20 units high along the whole bottom edge.
  hbar->styleEx = Placement({0, 0}, {1, 0}, {0, 0}, {0, 20});
  auto content = FillStyle({}, {});
  // With the pivot at the top left, a change of size extends the content to the right and down,
  // and its top edge stays put.
  content->pivot = {0, 1};
  // Both scrollbars share the "Sliding Area" and "Handle" entries; only their direction and
  // placement differ.
  return {{root, page},
          {"LineLayout", line},
          {root + "/Layout_PageTitle/btn_close", close},
          {"ScrollView", scroll},
          {"Viewport", MaskedViewportStyle()},
          {"Content", content},
          {"Scrollbar_Ver", vbar},
          {"Scrollbar_Hor", hbar},
          {"Sliding Area", ImageFill({0.5f, 0.5f, 0.5f, 1})},
          {"Handle", ImageFill({1, 1, 1, 1})}};
}

RectTransform& GenerateRowTemplate(kiosa::SceneObject& content, bool withDetail) {
  auto row = NewStyle(Comps<kiosa::ui::HorizontalLayoutGroup, kiosa::ui::ContentSizeFitter>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::HorizontalLayoutGroup>(node).setChildForceExpandWidth(false);
    // The row takes its width from its contents, so a long title makes it wider instead of being
    // squeezed.
    Utils::NodeComp<kiosa::ui::ContentSizeFitter>(node).setHorizontalFit(kiosa::ui::ContentSizeFitter::FitMode::PreferredSize);
  });
  row->size = {0, 40};
  auto title = TextStyle(kWhiteText, "", kiosa::ui::TextAnchor::MiddleLeft, false);
  title->size = {0, 40};
  // The nodes below get no style names, so these keys are paths starting at the row's own node.
  StyleDict styles{{"NodeLayout", row}, {"NodeLayout/text_title", title}};
  EleNode::ChildList children{MakeNode("text_title")};
  if (withDetail) {
    auto detail = NewStyle(Comps<Image, LayoutElement>(), [](EleNode& node) {
      Utils::NodeComp<Image>(node).setColor({1, 1, 1, 0.2f});
      // Keeps the detail box out of the group, so it neither shifts the title nor adds to the
      // fitted width.
      Utils::NodeComp<LayoutElement>(node).setIgnoreLayout(true);
    });
    detail->pivot = {1, 1};
    // Anchored to the right edge with offsets from 0 to 100, the box lies just outside the row,
    // 100 units wide and as high as the row.
    detail->styleEx = Placement({1, 0}, {1, 1}, {0, 0}, {100, 0});
    styles["NodeLayout/img_showDetail"] = detail;
    styles["NodeLayout/img_showDetail/text_showDetail"] =
        TextStyle({255, 235, 4, 255}, "详情", kiosa::ui::TextAnchor::MiddleCenter, true);
    children.push_back(MakeNode("img_showDetail", {MakeNode("text_showDetail")}));
  }
  auto node = MakeNode("NodeLayout", std::move(children));
  Utils::GenerateNodes({node}, &styles, content, "");
  // GenerateNodes has to run first: it creates the scene object that go refers to.
  kiosa::SceneObject& made = *node->go;
  KiosaExtension::GetOrAddComponent<NodeTreeViewItemNode>(made);
  // The cast is unchecked and relies on the generated node having a RectTransform.
  return static_cast<RectTransform&>(made.transform());
}

}  // namespace Zun::NodePageLayout
