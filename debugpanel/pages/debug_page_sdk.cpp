/*
 * Builds a tab strip above a body and fills the body from a list of class names resolved through
 * the runtime registry. ExOperation makes the sub-pages first and the tabs second, because the
 * tabs are generated from the finished list. A tab click comes back through OnSubPageTabClick,
 * which switches the page shown among those in lSubPages.
 */
#include "debugpanel/pages/debug_page_sdk.h"

#include "debugpanel/ui/template_support.h"
#include "engine/rt/registry.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/layout_element.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::HorizontalLayoutGroup;
using kiosa::ui::LayoutElement;
using kiosa::ui::VerticalLayoutGroup;

EleNodePtr DebugPageSDK::GetNode() { return MakeNode("Page_SDK", {MakeNode("LayoutTop"), MakeNode("LayoutBottom")}); }

StyleDict DebugPageSDK::GetStyles() {
  auto page = NewStyle(Comps<VerticalLayoutGroup>(),
                       [](EleNode& node) { Utils::NodeComp<VerticalLayoutGroup>(node).setChildForceExpandHeight(false); });
  page->pivot = {0, 1};
  auto top = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
    group.setSpacing(2);
    group.setPadding({2, 2, 2, 2});
    Utils::NodeComp<LayoutElement>(node).setMinHeight(40);
  });
  top->pivot = {0, 1};
  auto bottom = NewStyle(Comps<VerticalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
    group.setChildAlignment(kiosa::ui::TextAnchor::UpperLeft);
    group.setChildForceExpandHeight(false);
    // The large flexible height gives the body the space left under the strip, which asks for a
    // minimum of 40.
    Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(999);
  });
  bottom->pivot = {0, 1};
  return {{"Page_SDK", page}, {"Page_SDK/LayoutTop", top}, {"Page_SDK/LayoutBottom", bottom}};
}

void DebugPageSDK::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  lSubPages = InitSubPages(Utils::FindChecked(root, "LayoutBottom"));
  GeneratePageTabs(lSubPages, Utils::FindChecked(root, "LayoutTop"));
}

DebugPageBase::PageList DebugPageSDK::InitSubPages(kiosa::SceneObject& bodyContainer) {
  PageList pages;
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  const kiosa::rt::ClassInfo& subPageBase = registry.get<DebugSubPageBase>();
  for (const std::string& name : lSubPageTypes) {
    const kiosa::rt::ClassInfo* type = registry.find(name);
    // Requiring this exact base also justifies the static_cast below, since the component is
    // created from the type just checked.
    if (!type || type->isAbstract() || type->base() != &subPageBase) continue;
    auto& page = static_cast<DebugPageBase&>(DebugComp_Base::Init(bodyContainer, *type, false));
    page.gameObject().setActive(false);
    pages.emplace_back(&page);
  }
  // Uses the local list because lSubPages is assigned only after this returns. The page opened is
  // the first one made, so if the first name was skipped the second is shown; an empty list passes
  // null.
  SetActivePage(pages, pages.empty() ? nullptr : pages.front().get());
  return pages;
}

void DebugPageSDK::GeneratePageTabs(const PageList& lPages, kiosa::SceneObject& tabContainer) {
  InitTabs(lPages, tabContainer, [self = kiosa::Handle<DebugPageSDK>(this)](DebugPageBase& clicked) {
    if (DebugPageSDK* sdk = self.get()) sdk->OnSubPageTabClick(clicked);
  });
}

}  // namespace Zun
