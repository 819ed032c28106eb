#pragma once
// The main window's first page: a strip of tabs over the SDK sub-pages. The sub-pages are made
// once, when the page is laid out, in the order of lSubPageTypes (a class not registered, abstract
// or not deriving DebugSubPageBase directly is left out); one is shown at a time, each laid out
// on its first show.

#include <string>
#include <vector>

#include "debugpanel/shell/debug_page_base.h"

namespace Zun {

class DebugPageSDK : public DebugPageBase {
 public:
  std::vector<std::string> lSubPageTypes{"Zun.DebugPageInfo", "Zun.DebugPageInterface", "Zun.DebugPageReserve",
                                         "Zun.DebugPageTest"};
  PageList lSubPages;  // the sub-pages made, in the order of lSubPageTypes

  std::string sName() const override { return "SDK"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  PageList InitSubPages(kiosa::SceneObject& bodyContainer);
  void GeneratePageTabs(const PageList& lPages, kiosa::SceneObject& tabContainer);
  static void SetActivePage(const PageList& lPages, DebugPageBase* page) { ShowOnly(lPages, page); }
  void OnSubPageTabClick(DebugPageBase& page) { SetActivePage(lSubPages, &page); }
};

}  // namespace Zun
