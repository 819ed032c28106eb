/*
 * Describes the window module's types to the runtime registry: their names, base types, and the
 * fields and methods that can be reached by name. registerWindowTypes is the single entry; it runs
 * the three groups once per registry, ordered so that a window base type is registered ahead of
 * the types built on it. The strings are separate from the C++ identifiers, so renaming a member
 * does not rename its entry.
 */
#include "ui/window/register_window_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"
#include "ui/anim/mask_image.h"
#include "ui/anim/scale_alpha_anim.h"
#include "ui/dialog/dialog_notify.h"
#include "ui/dialog/tip_hint.h"
#include "ui/window/window_common.h"
#include "ui/window/window_form.h"
#include "ui/window/window_notify.h"
#include "ui/window/window_wid_group.h"

namespace Zun {
namespace {

void registerComponents(kiosa::rt::Registry& r) {
  r.add<MaskImage>("Zun.MaskImage")
      .base<kiosa::Behaviour>()
      .component()
      .field("ColorImg", &MaskImage::ColorImg)
      .field("IZOrder", &MaskImage::IZOrder);
  // The parameter record is a plain constructible value, not a component, and has its own entry
  // beside the animation that uses it.
  r.add<ScaleAlphaAnim::AniParamInfo>("Zun.ScaleAlphaAnim.AniParamInfo")
      .constructible()
      .field("scale", &ScaleAlphaAnim::AniParamInfo::scale)
      .field("alpha", &ScaleAlphaAnim::AniParamInfo::alpha)
      .field("pos", &ScaleAlphaAnim::AniParamInfo::pos)
      .field("time", &ScaleAlphaAnim::AniParamInfo::time);
  r.add<ScaleAlphaAnim>("Zun.ScaleAlphaAnim")
      .base<kiosa::Behaviour>()
      .component()
      .field("bLoop", &ScaleAlphaAnim::bLoop)
      .field("bPosMove", &ScaleAlphaAnim::bPosMove)
      .field("delayTime", &ScaleAlphaAnim::delayTime)
      .field("playList", &ScaleAlphaAnim::playList);
  // Registered without fields, so nothing in it can be set by name through this entry.
  r.add<WindowWidGroup>("Zun.WindowWidGroup").base<kiosa::Behaviour>().component();
}

void registerWindows(kiosa::rt::Registry& r) {
  r.add<IWindowCommon>("Zun.IWindowCommon").interface();
  // Adds to the entry of zun instead of creating one, so the window module is reachable there as
  // the static property window.
  r.extend<zun>().staticProperty("window", &zun::window);
  r.add<WindowCommon>("Zun.WindowCommon").base<ModuleAbstract>().implements<IWindowCommon>().constructible();
  r.add<WindowForm>("Zun.WindowForm").base<kiosa::Behaviour>().component();
  r.add<WindowLogic>("Zun.WindowLogic").base<BaseNode>().abstract().component();
  // Abstract, so it serves only as a base; the fade flag and the close handler are declared here
  // once for the windows derived from it.
  r.add<WindowNotify>("Zun.WindowNotify")
      .base<WindowLogic>()
      .abstract()
      .component()
      .field("bFadeAlpha", &WindowNotify::bFadeAlpha)
      .method("onClick_BtnClose", &WindowNotify::onClick_BtnClose, kiosa::rt::ClickHandler);
  r.add<cfg::BaseLayerInfo>("Zun.cfg.BaseLayerInfo").constructible();
  r.add<cfg::WindowOpenParam>("Zun.cfg.WindowOpenParam").base<cfg::BaseLayerInfo>().constructible();
  // The five texts and flags have entries, while the callbacks FunConfirm and FunCancel do not, so
  // code that builds this record by field name cannot set them here.
  r.add<cfg::DialogNotifyInfo>("Zun.cfg.DialogNotifyInfo")
      .base<cfg::BaseLayerInfo>()
      .constructible()
      .field("SContent", &cfg::DialogNotifyInfo::SContent)
      .field("STitle", &cfg::DialogNotifyInfo::STitle)
      .field("BNeedSelect", &cfg::DialogNotifyInfo::BNeedSelect)
      .field("SConfirmTxt", &cfg::DialogNotifyInfo::SConfirmTxt)
      .field("SCancelTxt", &cfg::DialogNotifyInfo::SCancelTxt);
}

// Has to follow registerWindows if bases are to come first, since DialogNotify builds on
// WindowNotify and TipHint on WindowLogic.
void registerBuiltInWindows(kiosa::rt::Registry& r) {
  r.add<DialogNotify>("Zun.DialogNotify")
      .base<WindowNotify>()
      .component()
      .field("sContentText", &DialogNotify::sContentText)
      .field("sTitle", &DialogNotify::sTitle)
      .field("BtnConfirm", &DialogNotify::BtnConfirm)
      .field("BtnCancel", &DialogNotify::BtnCancel)
      .field("TextTitle", &DialogNotify::TextTitle)
      .field("TextContent", &DialogNotify::TextContent)
      .field("TextCancel", &DialogNotify::TextCancel)
      .field("TextConfirm", &DialogNotify::TextConfirm)
      .method("onClick_BtnConfirm", &DialogNotify::onClick_BtnConfirm, kiosa::rt::ClickHandler)
      .method("onClick_BtnCancel", &DialogNotify::onClick_BtnCancel, kiosa::rt::ClickHandler);
  // Derives from WindowLogic directly, so it has neither the bFadeAlpha field nor the close
  // handler of WindowNotify.
  r.add<TipHint>("Zun.TipHint")
      .base<WindowLogic>()
      .component()
      .field("TxtContent", &TipHint::TxtContent)
      .field("pos", &TipHint::pos)
      .field("fScaleTime", &TipHint::fScaleTime)
      .field("fMoveTime", &TipHint::fMoveTime)
      .field("fAlphaTime", &TipHint::fAlphaTime);
}

}  // namespace

void registerWindowTypes(kiosa::rt::Registry& r) {
  // The key marks this group as done in the registry, so a repeated call returns before adding the
  // same types again.
  if (!r.firstRegistration("Zun::registerWindowTypes")) return;
  registerComponents(r);
  registerWindows(r);
  registerBuiltInWindows(r);
}

}  // namespace Zun
