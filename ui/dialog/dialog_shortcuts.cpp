/*
 * Opens the toast and the notify dialog by window name and hands back the id from the window
 * module.
 */
#include "ui/dialog/dialog_shortcuts.h"

#include "engine/rt/registry.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"

namespace Zun {

int DialogShortcuts::Tip(const std::string& key) { return zun::window()->ShowWindow(kTipHint, key); }

int DialogShortcuts::ShowDialogNotify(const std::string& sContent) {
  auto info = std::make_shared<cfg::DialogNotifyInfo>();
  info->SContent = sContent;
  info->BNeedSelect = false;
  return ShowDialogNotify(std::move(info));
}

int DialogShortcuts::ShowDialogNotify(std::shared_ptr<cfg::DialogNotifyInfo> info) {
  if (!info) {
    zun::log()->Error("zun.ui.ShowDialogNotify: no DialogNotifyInfo was given");
    return 0;
  }
  // The shared pointer itself is boxed, the type DialogNotify::OParams() asks for; change one and
  // the other must follow.
  return zun::window()->ShowWindow(kDialogNotify, kiosa::rt::registry().box(std::move(info)));
}

}  // namespace Zun
