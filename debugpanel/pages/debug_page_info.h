#pragma once
// The SDK page's "详情" sub-page: the application name and versions, the sound, vibration and
// development-log switches, the current language, the tool pages it opens on the debug canvas,
// and the switch that hides the whole panel for the rest of the run. Rebuilt at every show, so
// each state is read when the page appears; the tool pages live on the canvas and survive that.

#include <string>
#include <string_view>

#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/text.h"

namespace Zun {

class DebugPageInfo : public DebugSubPageBase {
 public:
  static constexpr const char* kCloseEntryText = "关闭debug入口";

  // Pages last opened from here (held by handle: a page the user closed reads empty).
  kiosa::Handle<DebugSubPageBase> page_storage, page_MobClick, page_table, page_language, page_nodeTreeView;
  kiosa::Handle<kiosa::ui::Text> text_curLanguage;

  std::string sName() const override { return "详情"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void UpdateShowCustomLang();
  void OnBtnShowPluginStoragePage() { ReopenPage(page_storage, "Zun.DebugPageStorage"); }
  void OnBtnShowPluginMobClick() { ReopenPage(page_MobClick, "Zun.DebugPageMobClick"); }
  void OnBtnShowTablePage() { ReopenPage(page_table, "Zun.DebugPageTable"); }
  void OnBtnShowNodeTreeView() { ReopenPage(page_nodeTreeView, "Zun.DebugPageNodeTreeView"); }
  void OnBtnSwitchLanguage();
  /// Hides the canvas, banner slot 1 and the ads simulation's views until the next start.
  static void OnBtnCloseDebugEntry();

 protected:
  void onDisable() override {
    if (bLayoutInitialized) onClearChild();
  }

 private:
  /// Destroys the page `field` still holds, then opens a fresh one of `className` on the canvas.
  static void ReopenPage(kiosa::Handle<DebugSubPageBase>& field, std::string_view className);
};

}  // namespace Zun
