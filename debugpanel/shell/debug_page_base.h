#pragma once
// Pages of the main window: a panel component with a tab button. Sub-pages (the SDK page's and
// the tool pages) derive DebugSubPageBase, so the main window never takes them as its own.

#include <functional>
#include <vector>

#include "debugpanel/shell/debug_comp_base.h"

namespace Zun {

class DebugPageBase;
using PageTabEvent = std::function<void(DebugPageBase&)>;

class DebugPageBase : public DebugComp_Base {
 public:
  PageTabEvent OnPageTabClick;

  /// Position among the sibling pages.
  virtual int iOrder() const = 0;
  /// A "btn_pageTab" button showing the page object's current name, clicking OnTabClick.
  virtual WID::EleNodePtr GetTabNode();
  /// A 100 x 40 translucent white tab with the page's sName in white.
  virtual WID::StyleDict GetTabStyles();
  virtual void OnTabClick();

  using PageList = std::vector<kiosa::Handle<DebugPageBase>>;
  /// The page's tab built on a new rectangle under `parent`.
  static kiosa::ui::RectTransform& InitTab(DebugPageBase& page, kiosa::SceneObject& parent);
  /// A tab per page under `parent`, in order, each clicking `onClick`.
  static void InitTabs(const PageList& pages, kiosa::SceneObject& parent, const PageTabEvent& onClick);
  /// Shows only `chosen` (laid out first when it never was); null hides them all.
  static void ShowOnly(const PageList& pages, const DebugPageBase* chosen);
  void RegisterTabClickEvent(PageTabEvent action) { OnPageTabClick = std::move(action); }
};

class DebugSubPageBase : public DebugPageBase {};

}  // namespace Zun
