// Hiding: cancelling pending loads, taking windows out of their groups, the recycle queue and
// the bulk closes.

#include <algorithm>

#include "content/load/i_load_common.h"
#include "kernel/module/live_module.h"
#include "engine/core/scene_object.h"
#include "kernel/base/exception.h"
#include "kernel/events/ids/enum_mob_click_type.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/message/message_common.h"
#include "kernel/text/t_string.h"
#include "ui/window/window_common.h"

namespace Zun {

// The load itself keeps running. The serial id is remembered so that the load's callback can
// discard the result, and the show record stays for that callback to take. Leaving the pending map
// at once means a new show of the same path starts its own load instead of returning the cancelled
// id.
void WindowCommon::CancelLoading(int serialId) {
  _lWindowCancelLoad.insert(serialId);
  _dWindowLoading.erase(serialId);
}

// A pending window is cancelled quietly, with no close message or event, since it never opened. A
// serial id that is neither pending nor open throws.
void WindowCommon::HideWindow(int iSerialId, const Payload& userData) {
  if (IsLoadingWindow(iSerialId)) {
    CancelLoading(iSerialId);
    return;
  }
  IWindowForm* form = GetWindowForm(iSerialId);
  if (!form) throw Exception(TString::format("Can not find Window form '{0}'.", iSerialId));
  HideWindow(form, userData, false);
}

void WindowCommon::HideWindow(const std::string& sWinName, const Payload& userData, bool bDestroy) {
  if (IWindowForm* form = _hideWindow(sWinName)) HideWindow(form, userData, bDestroy);
}

// Returns the open window still to be hidden, or null when nothing is left to do. One call deals
// with one window, pending loads first: with loads 3 and 5 pending, the first call cancels 3, the
// second 5, and only a third reaches an open window.
IWindowForm* WindowCommon::_hideWindow(const std::string& sWinName) {
  std::shared_ptr<const cfg::WindowTable> row = GetWindowConfig(sWinName);
  if (!row) {
    zun::log()->Error(sModuleName() + "HideWindow sWinName:" + sWinName + " No Tableinfo");
    return nullptr;
  }
  if (const int pending = FirstLoading(row->path)) {
    CancelLoading(pending);
    zun::log()->Dev("HideWindow  IsLoadingWindow sWinName:{0} Path:{1} iSerialId:{2}", sWinName, row->path, pending);
    return nullptr;
  }
  if (IWindowForm* form = GetWindowForm(row->path)) return form;
  if (zun::bEditor()) zun::log()->Warning("Zun.window HideWindow Window form is invalid.");
  return nullptr;
}

void WindowCommon::HideWindow(IWindowForm* windowForm, const Payload& userData, bool bDestroy) {
  auto* form = dynamic_cast<WindowForm*>(windowForm);
  if (!form) throw Exception("Window form is invalid.");
  const cfg::WindowTable* row = form->TableData();
  // A window without a table row is taken to be in the TopPersist group. After Shutdown there is
  // no group at all, and the hide throws.
  WindowGroup* group = row ? GroupOf(*row) : Group(WindowGroupEnum::TopPersist);
  if (!group) throw Exception("Window form is invalid.");
  // Taken out before OnClose, so lookups made while the window closes no longer find it.
  group->RemoveWindowForm(*form);
  form->OnClose(false, userData);
  group->Refresh();
  if (row)
    if (MessageCommon* message = FindLiveModule<MessageCommon>())
      message->EventNow(Events::EnumMobClickType().WindowClose, row->id, bDestroy);
  if (!_hideWindowCompleteEventHandler.empty())
    Raise(_hideWindowCompleteEventHandler, HideWindowCompleteEventArgs::Create(form->SerialId(), form->Path(), userData));
  if (!bDestroy) {
    // The form may be destroyed before the next tick, so the instance is stored beside it; that is
    // enough to find the pool entry later.
    _lRecycleQueue.push_back({form, ObjectTarget(&form->gameObject())});
    return;
  }
  form->bDestroy = true;
  releaseRecycle(*form);
}

void WindowCommon::_onRecycleQueue() {
  while (!_lRecycleQueue.empty()) {
    // The entry is copied and popped before it is released. OnRecycle may hide another window,
    // whose entry then joins the queue and is handled in this same drain.
    const RecycleEntry entry = _lRecycleQueue.front();
    _lRecycleQueue.pop_front();
    if (entry.form)
      releaseRecycle(*entry.form);
    else if (_dInstancePool)  // destroyed while waiting: its pool entry goes too
      _dInstancePool->UnspawnStrong(entry.instance);
  }
}

// The form cleans up before the pool gets its instance, because the pool may hand it out again or
// release it. The form decides which: a strong unspawn drops the entry, a plain one keeps it for
// reuse.
void WindowCommon::releaseRecycle(WindowForm& form) {
  form.OnRecycle();
  if (!_dInstancePool) return;
  const ObjectTarget target(&form.gameObject());
  if (form.IsReleaseByRecycle())
    _dInstancePool->UnspawnStrong(target);
  else
    _dInstancePool->Unspawn(target);
}

void WindowCommon::ReleaseWindow(const Payload& windowAsset, kiosa::SceneObject* windowInstance) {
  if (ILoadCommon* load = FindLiveModule<ILoadCommon>()) load->UnloadAsset(windowAsset);
  // Null when a load was cancelled or gave something other than a template: then only the asset
  // has to go back.
  if (windowInstance) kiosa::destroy(windowInstance);
}

void WindowCommon::CloseAllLoadedWindowForms(const Payload& userData, bool bAll) {
  for (IWindowForm* form : GetAllLoadedWindowForms(bAll))
    if (HasWindow(form->SerialId())) HideWindow(form, userData, false);
}

void WindowCommon::CloseAllLoadingWindowForms() {
  // Does what CancelLoading does for every pending load, but clears the map afterwards, since
  // erasing inside the loop would invalidate it.
  for (const auto& [serial, path] : _dWindowLoading) _lWindowCancelLoad.insert(serial);
  _dWindowLoading.clear();
}

void WindowCommon::CloseOtherWindowFroms(const std::string& reservePath1, const std::string& reservePath2,
                                         const std::string& reservePath3, const Payload& userData) {
  CloseOtherWindowFroms(std::vector<std::string>{reservePath1, reservePath2, reservePath3}, userData);
}

// Windows are matched by PathName, not by the path used for loading. Loads still pending are left
// alone and open later.
void WindowCommon::CloseOtherWindowFroms(const std::vector<std::string>& reservePath, const Payload& userData) {
  for (IWindowForm* form : GetAllLoadedWindowForms(true)) {
    if (!HasWindow(form->SerialId())) continue;
    if (std::find(reservePath.begin(), reservePath.end(), form->PathName()) == reservePath.end())
      HideWindow(form, userData, false);
  }
}

}  // namespace Zun
