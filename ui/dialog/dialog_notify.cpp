/*
 * Fills a confirm and cancel dialog from the data it is shown with and runs the chosen callback on
 * a click. OnInit() finds the labels, OnShow() passes the data to InitData(), which writes the
 * texts and stores the callbacks, and both click handlers go through closeWith(). InitData()
 * rewrites the labels on each show that has data, so texts given through the chainable setters
 * have to be set after the show.
 */
#include "ui/dialog/dialog_notify.h"

#include "content/language/i_language_common.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

void Show(const kiosa::Handle<kiosa::ui::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace

void DialogNotify::OnInit(const Payload& userData) {
  WindowNotify::OnInit(userData);
  if (BtnConfirm) BtnConfirm->setActive(true);
  // A bound title means the labels came in through the fields, so the lookup by name is skipped.
  if (TextTitle) return;
  TextContent_gui = Find<kiosa::ui::Text>("TextContent");
  TextTitle_gui = Find<kiosa::ui::Text>("TextTitle");
  TextCancel_gui = Find<kiosa::ui::Text>("TextCancel");
  TextConfirm_gui = Find<kiosa::ui::Text>("TextConfirm");
}

void DialogNotify::OnShow(const Payload& userData) {
  WindowNotify::OnShow(userData);
  InitData(OParams());
}

void DialogNotify::InitData(const std::shared_ptr<cfg::DialogNotifyInfo>& obj) {
  if (!obj) {
    zun::log()->Error("DialogNotify:InitData: the dialog was shown without a DialogNotifyInfo");
    return;
  }
  zun::log()->Dev("DialogNotify:InitData:" + obj->SContent);
  ILanguageCommon& language = *zun::language();
  // TextContent decides for all four labels, so a template has to bind the whole set or none of
  // it.
  const bool legacy = static_cast<bool>(TextContent);
  Show(legacy ? TextContent : TextContent_gui, language.Get(obj->SContent));
  Show(legacy ? TextTitle : TextTitle_gui, language.Get(obj->STitle));
  Show(legacy ? TextConfirm : TextConfirm_gui, language.Get(obj->SConfirmTxt));
  Show(legacy ? TextCancel : TextCancel_gui, language.Get(obj->SCancelTxt));
  funConfirm = obj->FunConfirm;
  funCancel = obj->FunCancel;
  if (BtnCancel) BtnCancel->gameObject().setActive(obj->BNeedSelect);
}

void DialogNotify::onClick_BtnConfirm() { closeWith(funConfirm); }

void DialogNotify::onClick_BtnCancel() { closeWith(funCancel); }

void DialogNotify::closeWith(const std::function<void()>& callback) {
  // Copied first: the callback may show this dialog again and replace the callbacks.
  const std::function<void()> run = callback;
  // An empty callback is allowed: the click then just closes the dialog.
  if (run) run();
  Hide();
}

DialogNotify& DialogNotify::SetContent(const std::string& content) {
  sContentText = content;
  Show(TextContent, content);
  return *this;
}

DialogNotify& DialogNotify::SetTitle(const std::string& title) {
  sTitle = title;
  Show(TextTitle, title);
  return *this;
}

DialogNotify& DialogNotify::SetConfirmBtn(const std::string& text) {
  if (BtnConfirm) Show(BtnConfirm->getComponentInChildren<kiosa::ui::Text>(true), text);
  return *this;
}

DialogNotify& DialogNotify::SetCancelBtn(const std::string& text) {
  if (BtnCancel) Show(BtnCancel->gameObject().getComponentInChildren<kiosa::ui::Text>(true), text);
  return *this;
}

}  // namespace Zun
