/*
 * Forwards static calls to two places: tips and notify dialogs go to DialogShortcuts, while click
 * sound and click analytics go to the button module. That module sits in one shared pointer slot,
 * which is filled when a call finds it null.
 */
#include "ui/facade/zun_ui.h"

#include "engine/ui/button.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "ui/dialog/dialog_shortcuts.h"
#include "ui/facade/t_button.h"
#include "ui/node/base_node.h"

namespace Zun {

// Returned by reference so that button() and the friend TButton can write the slot itself.
TButton*& ui::_button() {
  static TButton* button = nullptr;
  return button;
}

TButton& ui::button() {
  if (!_button()) _button() = ModuleEntry::GetModuleInternal<TButton>();
  return *_button();
}

void ui::Tip(const std::string& content) { DialogShortcuts::Tip(content); }

void ui::ShowDialogNotify(const std::string& sContent) { DialogShortcuts::ShowDialogNotify(sContent); }

void ui::ShowDialogNotify(std::shared_ptr<cfg::DialogNotifyInfo> info) {
  DialogShortcuts::ShowDialogNotify(std::move(info));
}

void ui::button_AudioAndMobClick(kiosa::SceneObject& node, bool bValue) { button().onAudioAndMobClick(node, bValue); }

void ui::button_noMobClick(BaseNode& instance, kiosa::SceneObject& go) { button().noMobClick(instance, go); }

void ui::button_noMobClick(BaseNode& instance, kiosa::ui::Button& btn) {
  button().noMobClick(instance, btn.gameObject());
}

void ui::button_Hide_MobClick() { button().bOpenMobClick = false; }

}  // namespace Zun
