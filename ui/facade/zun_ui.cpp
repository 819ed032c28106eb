#include "ui/facade/zun_ui.h"

#include "engine/ui/button.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "ui/facade/t_button.h"
#include "ui/node/base_node.h"

namespace Zun {
namespace {

void windowModuleMissing(const char* windowName) {
  zun::log()->Warning("zun.ui: the window module is not available yet, so '{0}' is not shown", windowName);
}

}  // namespace

TButton*& ui::_button() {
  static TButton* button = nullptr;
  return button;
}

TButton& ui::button() {
  if (!_button()) _button() = ModuleEntry::GetModuleInternal<TButton>();
  return *_button();
}

void ui::Tip(const std::string&) { windowModuleMissing("TipHint"); }

void ui::ShowDialogNotify(const std::string&) { windowModuleMissing("DialogNotify"); }

void ui::button_AudioAndMobClick(kiosa::SceneObject& node, bool bValue) { button().onAudioAndMobClick(node, bValue); }

void ui::button_noMobClick(BaseNode& instance, kiosa::SceneObject& go) { button().noMobClick(instance, go); }

void ui::button_noMobClick(BaseNode& instance, kiosa::ui::Button& btn) {
  button().noMobClick(instance, btn.gameObject());
}

void ui::button_Hide_MobClick() { button().bOpenMobClick = false; }

}  // namespace Zun
