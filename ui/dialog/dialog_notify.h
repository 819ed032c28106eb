#pragma once
// The framework's confirm and cancel dialog ("DialogNotify", Scene group, any number at once).
// Its user data is a cfg::DialogNotifyInfo: the four texts are language keys, shown in the
// current language; the cancel button shows only when BNeedSelect is set. Confirm and cancel
// run their own callback, then close the dialog with its fade; "BtnClose" closes it without one.
//
// The template holds the nodes "BtnConfirm", "BtnCancel", "TextTitle", "TextContent",
// "TextConfirm" and "TextCancel" (and may hold "BtnClose"), bound to the fields by name. The
// chainable setters write their text itself, without a language lookup, into the bound labels
// (the button setters into the first label below the button).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/window/layer_info.h"
#include "ui/window/window_notify.h"


namespace Zun {

class DialogNotify : public WindowNotify {
 public:
  std::string sContentText = "提示";
  std::string sTitle = "Notify";
  kiosa::Handle<kiosa::SceneObject> BtnConfirm;
  kiosa::Handle<kiosa::ui::Button> BtnCancel;
  kiosa::Handle<kiosa::ui::Text> TextTitle;
  kiosa::Handle<kiosa::ui::Text> TextContent;
  kiosa::Handle<kiosa::ui::Text> TextCancel;
  kiosa::Handle<kiosa::ui::Text> TextConfirm;
  /// The same labels when found through the node cache instead of bound.
  kiosa::Handle<kiosa::ui::Text> TextTitle_gui;
  kiosa::Handle<kiosa::ui::Text> TextContent_gui;
  kiosa::Handle<kiosa::ui::Text> TextCancel_gui;
  kiosa::Handle<kiosa::ui::Text> TextConfirm_gui;
  std::function<void()> funConfirm;
  std::function<void()> funCancel;

  /// The user data of the current show.
  std::shared_ptr<cfg::DialogNotifyInfo> OParams() const { return UseData<std::shared_ptr<cfg::DialogNotifyInfo>>(); }

  void OnInit(const Payload& userData) override;
  void OnShow(const Payload& userData) override;
  /// Fills the texts, keeps the callbacks and shows the cancel button exactly when BNeedSelect.
  void InitData(const std::shared_ptr<cfg::DialogNotifyInfo>& obj);

  void onClick_BtnConfirm();
  void onClick_BtnCancel();

  DialogNotify& SetContent(const std::string& content);
  DialogNotify& SetTitle(const std::string& title);
  DialogNotify& SetConfirmBtn(const std::string& text);
  DialogNotify& SetCancelBtn(const std::string& text);

 private:
  void closeWith(const std::function<void()>& callback);
};

}  // namespace Zun
