/*
 * Builds the main window from a node tree and a table of styles keyed by path, then fills it with
 * pages found in the class registry. ExOperation does the filling: InitPages creates an empty
 * object per page class, sorts them and opens the first, and GeneratePageTabs adds a tab for each.
 * A tab click comes back through OnPageTabClick to SetActivePage, which works on the lPages list
 * stored at that point. The close button goes to the debug module instead, which swaps this window
 * with the mini panel.
 */
#include "debugpanel/shell/debug_panel_main_panel.h"

#include <algorithm>
#include <memory>

#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/dragable_ui.h"
#include "debugpanel/ui/builder_names.h"
#include "debugpanel/ui/template_support.h"
#include "engine/rt/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "kernel/module/module_entry.h"
#include "ui/facade/t_adapter.h"

namespace Zun {

using namespace BuilderNames;

const ButtonStyle DebugPanelMainPanel::baseBtnStyle{{1, 1, 1, 0.2f}, {1, 1, 1, 1}};

namespace {

constexpr const char* kTop = "MainPanel/Layout/Layout_Top";
constexpr const char* kScroll = "MainPanel/Layout/Layout_Top/Scroll View";

std::shared_ptr<EleStyle> ImageFill(kiosa::Color color) {
  return FillStyle(Comps<Image>(), [color](EleNode& node) { Utils::NodeComp<Image>(node).setColor(color); });
}

}  // namespace

EleNodePtr DebugPanelMainPanel::GetNode() {
  // The names here form the paths used in GetStyles and ExOperation, so renaming a node means
  // changing all three.
  auto scrollView = MakeNode("Scroll View", {MakeNode("Viewport", {MakeNode("Content")}),
                                             MakeNode("Scrollbar Horizontal", {MakeNode("Sliding Area", {MakeNode("Handle")})})});
  auto closeBtn = MakeNode("CloseBtn", {MakeNode("btn_close", {MakeNode("text")})});
  auto layout = MakeNode("Layout", {MakeNode("DragRect"), MakeNode("Layout_Top", {scrollView, closeBtn}), MakeNode("Layout_Middle")});
  return MakeNode(sName(), {MakeNode("img_bg"), layout});
}

StyleDict DebugPanelMainPanel::GetStyles() {
  const bool portrait = TAdapter::IsPortrait();
  auto root = std::make_shared<EleStyle>();
  root->pivot = {0, 1};  // the settings page narrows it towards its top-left corner
  // Orientation is read once, while the styles are made: portrait gives -100 as the last value,
  // otherwise it is -20. Turning the screen later changes nothing until the layout is built again.
  root->styleEx = Placement({0, 0}, {1, 1}, {20, 100}, {-20, portrait ? -100.0f : -20.0f});
  auto layout = FillStyle(Comps<VerticalLayoutGroup>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildAlignment(TextAnchor::UpperCenter);
    group.setChildScaleHeight(true);
  });
  auto dragRect = NewStyle(Comps<LayoutElement, Image>(), [](EleNode& node) {
    Utils::NodeComp<LayoutElement>(node).setMinHeight(28);
    Utils::NodeComp<Image>(node).setColor({0, 0, 0, 0.7f});
  });
  auto topStyle = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    Utils::NodeComp<LayoutElement>(node).setMinHeight(40);
    auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
    group.setChildAlignment(TextAnchor::MiddleLeft);
    group.setChildScaleWidth(true);
    group.setChildForceExpandWidth(false);
    group.setPadding({2, 2, 2, 2});
  });
  auto scroll = NewStyle(Comps<LayoutElement, kiosa::ui::ScrollRect>(), [](EleNode& node) {
    // Together with the close button's weight of 1, this splits the spare width 5 to 1: of 600
    // spare units the tab strip gets 500 and the button 100.
    Utils::NodeComp<LayoutElement>(node).setFlexibleWidth(5);
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    kiosa::SceneObject& go = Utils::NodeObject(node);
    WireScrollArea(area, go);
    area.setVertical(false);
    // This reaches down to a child by path, so the child must already exist when the callback
    // runs.
    area.setHorizontalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Horizontal"));
    area.setHorizontalScrollbarVisibility(kiosa::ui::ScrollbarVisibility::AutoHide);
  });
  auto viewport = MaskedViewportStyle();
  auto content = FillStyle(Comps<HorizontalLayoutGroup, kiosa::ui::ContentSizeFitter>(), [](EleNode& node) {
    // The content grows with its tabs, which gives the strip something to scroll. Six tabs of the
    // default width 100 with five gaps of 5 make it 625 wide; the group does not control child
    // width, so the tabs keep their own.
    Utils::NodeComp<kiosa::ui::ContentSizeFitter>(node).setHorizontalFit(kiosa::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
    group.setChildAlignment(TextAnchor::MiddleLeft);
    group.setChildControlWidth(false);
    group.setSpacing(5);
  });
  content->pivot = {0, 0.5f};
  auto bar = NewStyle(Comps<kiosa::ui::Scrollbar>(), [](EleNode& node) {
    auto& scrollbar = Utils::NodeComp<kiosa::ui::Scrollbar>(node);
    scrollbar.setTransition(kiosa::ui::Transition::None);
    scrollbar.setHandleRect(&Utils::FindComp<RectTransform>(Utils::NodeObject(node), "Sliding Area/Handle"));
  });
  bar->pivot = {0, 0};
  bar->styleEx = Placement({0, 0}, {1, 0}, {0, 0}, {0, 10});
  auto closeBtn = NewStyle(Comps<LayoutElement>(), [](EleNode& node) { Utils::NodeComp<LayoutElement>(node).setFlexibleWidth(1); });
  auto close = FillStyle(Comps<Image, kiosa::ui::Button>(), [](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor({0, 0, 1, 1});
  });
  auto closeText = FillStyle(Comps<kiosa::ui::Text>(), [](EleNode& node) {
    auto& text = Utils::NodeComp<kiosa::ui::Text>(node);
    Utils::InitTextComp(text, kWhiteText, "关闭", TextAnchor::MiddleCenter, false, 20, false);
    text.setFontStyle(kiosa::ui::FontStyle::Bold);
  });
  auto middle = FillStyle(Comps<VerticalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    // The drag bar and the tab row only ask for minimum heights of 28 and 40, so this large weight
    // leaves nearly all the remaining height to the page area.
    Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(999);
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildAlignment(TextAnchor::UpperCenter);
    group.setChildScaleHeight(true);
  });
  middle->pivot = {0.5f, 1};
  const std::string top(kTop), sv(kScroll);
  // Keys begin with the root's own name, MainPanel; the lookups in ExOperation start below the
  // root and leave it out.
  return {
      {"MainPanel", root},
      {"MainPanel/img_bg", ImageFill({0, 0, 0, 0.8f})},
      {"MainPanel/Layout", layout},
      {"MainPanel/Layout/DragRect", dragRect},
      {top, topStyle},
      {sv, scroll},
      {sv + "/Viewport", viewport},
      {sv + "/Viewport/Content", content},
      {sv + "/Scrollbar Horizontal", bar},
      {sv + "/Scrollbar Horizontal/Sliding Area", FillStyle({}, {})},
      {sv + "/Scrollbar Horizontal/Sliding Area/Handle", ImageFill({1, 0, 0, 1})},
      {top + "/CloseBtn", closeBtn},
      {top + "/CloseBtn/btn_close", close},
      {top + "/CloseBtn/btn_close/text", closeText},
      {"MainPanel/Layout/Layout_Middle", middle},
  };
}

void DebugPanelMainPanel::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  // The pages must come first, because the tabs are made from this list.
  lPages = InitPages(Utils::FindChecked(root, "Layout/Layout_Middle"));
  GeneratePageTabs(lPages, Utils::FindChecked(root, "Layout/Layout_Top/Scroll View/Viewport/Content"));
  Utils::FindComp<kiosa::ui::Button>(root, "Layout/Layout_Top/CloseBtn/btn_close").onClick().addListener([] {
    // The module is looked up at click time, so the button keeps no pointer to it.
    if (auto* debug = ModuleEntry::GetModuleInternal<DebugModule>()) debug->onTogglePanel();
  });
  DragableUI& drag = KiosaExtension::GetOrAddComponent<DragableUI>(Utils::FindChecked(root, "Layout/DragRect"));
  // Dragging the bar moves the whole window, not just the bar.
  drag.targetRect = static_cast<RectTransform*>(&transform());
}

DebugPanelMainPanel::PageList DebugPanelMainPanel::InitPages(kiosa::SceneObject& bodyContainer) {
  PageList pages;
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  const kiosa::rt::ClassInfo& pageBase = registry.get<DebugPageBase>();
  for (const kiosa::rt::ClassInfo* type : registry.all()) {
    // Comparing the direct base, rather than asking derivesFrom, also leaves out a page class that
    // derives from another page.
    if (!type || type->isAbstract() || type->base() != &pageBase) continue;
    // The page gets no layout yet; ShowOnly builds it when the page is first chosen.
    auto& page = static_cast<DebugPageBase&>(DebugComp_Base::Init(bodyContainer, *type, false));
    page.gameObject().setActive(false);
    pages.emplace_back(&page);
  }
  SortPages(pages);
  // The list is sorted by now, so the page with the lowest iOrder opens first.
  SetActivePage(pages, pages.empty() ? nullptr : pages.front().get());
  return pages;
}

DebugPanelMainPanel::PageList& DebugPanelMainPanel::SortPages(PageList& pages) {
  // Pages with equal iOrder keep their registry order. Each handle must be live here, since it is
  // used without a null check.
  std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a->iOrder() < b->iOrder(); });
  for (const auto& page : pages) page->gameObject().setSiblingIndex(page->iOrder());
  return pages;
}

void DebugPanelMainPanel::SetActivePage(const PageList& pages, DebugPageBase* chosen) { DebugPageBase::ShowOnly(pages, chosen); }

void DebugPanelMainPanel::GeneratePageTabs(const PageList& pages, kiosa::SceneObject& menuContainer) {
  // The callback is stored in the pages, so it holds a handle to this window and ignores clicks
  // once the window is gone.
  DebugPageBase::InitTabs(pages, menuContainer, [self = kiosa::Handle<DebugPanelMainPanel>(this)](DebugPageBase& clicked) {
    if (DebugPanelMainPanel* main = self.get()) main->OnPageTabClick(clicked);
  });
}

}  // namespace Zun
