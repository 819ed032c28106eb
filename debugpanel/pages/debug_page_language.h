#pragma once
// A tool page over the main window switching the language to one of twelve codes. The line under
// the title shows the current code from the start and after every switch, which then runs
// OnSwitchCustomLang (set by the opener). The close button destroys the page.

#include <functional>
#include <string>

#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/text.h"

namespace Zun {

class DebugPageLanguage : public DebugSubPageBase {
 public:
  kiosa::Handle<kiosa::ui::Text> text_curLang;
  std::function<void()> OnSwitchCustomLang;

  std::string sName() const override { return "Page_Language"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void OnBtnSwitchLang(const std::string& lang);
  void RefreshCurLanguage();
  void OnBtnClose();

 private:
  void ShowCurrentLanguage();
};

}  // namespace Zun
