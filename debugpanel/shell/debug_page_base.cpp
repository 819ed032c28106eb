/*
 * Builds the tab buttons of pages and switches between the pages. A click goes from the button to
 * the page's OnTabClick and from there to the callback InitTabs stored in the page. ShowOnly lays
 * a page out when it is first chosen, so pages nobody opens stay without content.
 */
#include "debugpanel/shell/debug_page_base.h"

#include <memory>

#include "debugpanel/ui/ele_style.h"
#include "debugpanel/ui/template_support.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

EleNodePtr DebugPageBase::GetTabNode() {
  // The button is a separate object from the page, so its click holds a handle and does nothing
  // once the page is gone.
  const kiosa::Handle<DebugPageBase> self(this);
  return EleStyle::ButtonLayout(
      gameObject().name(), [self] {
        if (DebugPageBase* page = self.get()) page->OnTabClick();
      },
      "btn_pageTab");
}

StyleDict DebugPageBase::GetTabStyles() {
  auto tab = NewStyle({}, [](EleNode& node) { Utils::NodeComp<kiosa::ui::Image>(node).setColor({1, 1, 1, 0.2f}); });
  tab->size = {100, 40};
  const std::string title = sName();
  auto text = FillStyle({}, [title](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<kiosa::ui::Text>(node), kWhiteText, title, kiosa::ui::TextAnchor::MiddleCenter,
                        true, 20, false);
  });
  // The first key repeats the name given to ButtonLayout in GetTabNode, so the two must change
  // together.
  return {{"btn_pageTab", tab}, {"btn_pageTab/text_title", text}};
}

void DebugPageBase::OnTabClick() {
  if (OnPageTabClick) OnPageTabClick(*this);
}

kiosa::ui::RectTransform& DebugPageBase::InitTab(DebugPageBase& page, kiosa::SceneObject& parent) {
  kiosa::ui::RectTransform& rect = Utils::CreateRectNode("", &parent);
  EleNodePtr node = page.GetTabNode();
  rect.gameObject().setName(node->sName);
  const StyleDict styles = page.GetTabStyles();
  Utils::GenerateExistNode(*node, rect, &styles);
  return rect;
}

void DebugPageBase::InitTabs(const PageList& pages, kiosa::SceneObject& parent, const PageTabEvent& onClick) {
  for (const auto& handle : pages) {
    DebugPageBase* page = handle.get();
    if (!page) continue;
    InitTab(*page, parent);
    page->RegisterTabClickEvent(onClick);
  }
}

void DebugPageBase::ShowOnly(const PageList& pages, const DebugPageBase* chosen) {
  for (const auto& handle : pages) {
    DebugPageBase* page = handle.get();
    if (!page) continue;
    // Layout comes before activation, so a page has its content by the time it is shown.
    if (page == chosen && !page->bLayoutInitialized) DebugComp_Base::InitLayout(*page);
    page->gameObject().setActive(page == chosen);
  }
}

}  // namespace Zun
