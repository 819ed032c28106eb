#pragma once
// The main window: a title bar to drag it by, a strip of page tabs with a close button, and the
// pages (every registered concrete class whose direct base is DebugPageBase, in iOrder order),
// one shown at a time and each laid out the first time it is shown.

#include <string>
#include <vector>

#include "debugpanel/shell/debug_page_base.h"
#include "debugpanel/ui/ele_style.h"
#include "engine/core/object.h"

namespace Zun {

class DebugPanelMainPanel : public DebugComp_Base {
 public:
  using PageList = DebugPageBase::PageList;

  /// The shared button colours of the panel.
  static const WID::ButtonStyle baseBtnStyle;

  PageList lPages;

  std::string sName() const override { return "MainPanel"; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  PageList InitPages(kiosa::SceneObject& bodyContainer);
  void GeneratePageTabs(const PageList& pages, kiosa::SceneObject& menuContainer);
  static PageList& SortPages(PageList& pages);
  /// Shows `page` (laid out first if it never was) and hides the others; an empty list shows none.
  static void SetActivePage(const PageList& pages, DebugPageBase* page);
  void OnPageTabClick(DebugPageBase& page) { SetActivePage(lPages, &page); }
};

}  // namespace Zun
