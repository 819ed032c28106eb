#pragma once
// Open-parameter records of windows. The dialog's texts are language keys, shown in the current
// language by the built-in dialog. FunShowCall, FunHideCall and WindowOpenParam are carried
// along but read by nothing in the framework.

#include <functional>
#include <string>

#include "engine/rt/value.h"

namespace Zun::cfg {

class BaseLayerInfo {
 public:
  virtual ~BaseLayerInfo() = default;
  std::function<void()> FunShowCall;
  std::function<void()> FunHideCall;
};

class WindowOpenParam : public BaseLayerInfo {
 public:
  kiosa::rt::Value userData;
};

class DialogNotifyInfo : public BaseLayerInfo {
 public:
  std::string SContent;
  std::string STitle = "Notify";
  /// The cancel button is shown.
  bool BNeedSelect = true;
  std::function<void()> FunConfirm;
  std::string SConfirmTxt = "ClickSure";
  std::function<void()> FunCancel;
  std::string SCancelTxt = "ClickCancel";
};

}  // namespace Zun::cfg
