#pragma once
// The dialog half of zun.ui: the toast and the dialog opened through the window module. Each
// returns the window's serial id.

#include <memory>
#include <string>

#include "ui/window/layer_info.h"

namespace Zun {

class DialogShortcuts {
 public:
  static constexpr const char* kTipHint = "TipHint";
  static constexpr const char* kDialogNotify = "DialogNotify";

  /// A toast showing the text of a language key.
  static int Tip(const std::string& key);
  /// The dialog with a content key, the default title and confirm texts, and no cancel button.
  static int ShowDialogNotify(const std::string& sContent);
  /// The dialog as described; a missing description is an Error and shows nothing (0).
  static int ShowDialogNotify(std::shared_ptr<cfg::DialogNotifyInfo> info);
};

}  // namespace Zun
