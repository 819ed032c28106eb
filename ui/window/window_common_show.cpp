// Showing: serial ids, single-instance windows, pooled instances, template loads and their
// callbacks, and the one guarded step that opens a window.

#include <exception>

#include "content/load/i_load_common.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "kernel/base/exception.h"
#include "kernel/events/ids/enum_mob_click_type.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/message/message_common.h"
#include "kernel/text/t_string.h"
#include "kernel/module/live_module.h"
#include "ui/window/window_common.h"
#include "ui/window/window_wid_group.h"

namespace Zun {
namespace {

const Events::EnumMobClickType& WindowMessageIds() {
  static const Events::EnumMobClickType ids;
  return ids;
}

}  // namespace

// Returns the window's serial id, which is valid at once even if the template is still loading, so
// it can be used to hide the window before it appears. Unknown ids and rows with an invalid group
// type throw before any state changes.
int WindowCommon::ShowWindow(const std::string& sWinName, const Payload& userData, const Payload& otherData) {
  zun::log()->Dev("ShowWindow {0}", sWinName);
  std::shared_ptr<const cfg::WindowTable> row = GetWindowConfig(sWinName);
  if (!row) throw Exception(sModuleName() + "ShowWindow sWinName:" + sWinName + " No Tableinfo");
  WindowGroup* group = GroupOf(*row);
  if (!group) throw Exception(TString::format("Window '{0}' names no window group: type {1}.", sWinName, row->type));
  // Rows with more at 0 allow a single instance. If serial id 7 is still loading, a second show
  // returns 7 and the window opens with the first call's data.
  if (row->more == 0) {
    if (const int pending = FirstLoading(row->path)) {
      zun::log()->Dev("two ShowWindow0:" + sModuleName());
      return pending;
    }
    if (IWindowForm* open = GetWindowForm(row->path)) {
      // The open window receives the new data through OnOpen and keeps its serial id; no open
      // message or success event is sent for it.
      open->OnOpen(userData);
      group->Refresh();
      return open->SerialId();
    }
  }
  WindowInstanceObject* pooled = _dInstancePool->Spawn(row->path);
  while (pooled && !pooled->Target().alive()) {  // destroyed behind the pool's back: drop it
    _dInstancePool->UnspawnStrong(pooled->Target());
    pooled = _dInstancePool->Spawn(row->path);
  }
  const int serialId = ++_iSerial;
  if (pooled) {
    // A pooled instance opens before ShowWindow returns, with a load duration of 0.
    InternalShowWindow(serialId, row->path, *group, pooled->Target().as<kiosa::SceneObject>().get(), row, false, 0,
                       userData, otherData);
    return serialId;
  }
  // Both records are made before the load starts, so a callback that runs inside the call below
  // already finds them.
  _dWindowLoading.emplace(serialId, row->path);
  _dShowInfos.emplace(serialId, ShowWindowInfo::Create(serialId, group, row, userData, otherData));
  _loadCommon->LoadAssetAsync(row->path, kiosa::AssetKind::Template, *_LoadAssetCallbacks, Payload(serialId));
  return serialId;
}

// Removes the record as it hands it over, so a load can finish only once; a second result for the
// same serial id, or one that arrives after Shutdown cleared the records, throws.
std::unique_ptr<ShowWindowInfo> WindowCommon::TakeShowInfo(const Payload& userData) {
  std::optional<int32_t> serial = userData.tryAs<int32_t>();
  auto it = serial ? _dShowInfos.find(*serial) : _dShowInfos.end();
  if (it == _dShowInfos.end()) throw Exception("Show Window info is invalid.");
  std::unique_ptr<ShowWindowInfo> info = std::move(it->second);
  _dShowInfos.erase(it);
  return info;
}

const ShowWindowInfo& WindowCommon::PeekShowInfo(const Payload& userData) const {
  std::optional<int32_t> serial = userData.tryAs<int32_t>();
  auto it = serial ? _dShowInfos.find(*serial) : _dShowInfos.end();
  if (it == _dShowInfos.end()) throw Exception("Show Window info is invalid.");
  return *it->second;
}

void WindowCommon::LoadAssetSuccessCallback(const std::string& sPath, const Payload& windowAsset, float duration,
                                            const Payload& userData) {
  std::unique_ptr<ShowWindowInfo> info = TakeShowInfo(userData);
  const int serialId = info->SerialId();
  // The window was hidden while it loaded. Erasing the id both tests and clears the cancellation,
  // and the asset goes back before any instance is made.
  if (_lWindowCancelLoad.erase(serialId)) {
    ReferencePool::Release(std::move(info));
    ReleaseWindow(windowAsset, nullptr);
    return;
  }
  // No longer pending from here on, so code run by the opening window does not see its own load as
  // still in progress.
  _dWindowLoading.erase(serialId);
  const kiosa::Handle<kiosa::Object>* assetHandle = windowAsset.handle();
  auto* original = assetHandle ? dynamic_cast<kiosa::ObjectTemplate*>(assetHandle->get()) : nullptr;
  if (!original) {
    ReferencePool::Release(std::move(info));
    // The asset is given back before the throw, because no pool entry exists yet that could do it
    // later.
    ReleaseWindow(windowAsset, nullptr);
    throw Exception(TString::format("Window asset '{0}' is not a template.", sPath));
  }
  // The canvas is looked up now rather than when the load began, since the scene may have changed
  // meanwhile and taken the old root with it.
  kiosa::SceneObject* instance = kiosa::instantiate(*original, &GroupCanvas(*info->Group()).gameObject());
  // Registered before the window opens, because a failed open gives the instance up through the
  // pool, which must know it by then.
  _dInstancePool->Register(WindowInstanceObject::Create(sPath, windowAsset, *instance, this), true);
  // Everything needed is copied out first: releasing the record gives it away, and it cannot be
  // read afterwards.
  const Payload data = info->UserData(), other = info->OtherData();
  WindowGroup& group = *info->Group();
  std::shared_ptr<const cfg::WindowTable> row = info->TableData();
  ReferencePool::Release(std::move(info));
  InternalShowWindow(serialId, sPath, group, instance, std::move(row), true, duration, data, other);
}

void WindowCommon::LoadAssetFailureCallback(const std::string& sPath, LoadStatus status,
                                            const std::string& errorMessage, const Payload& userData) {
  std::unique_ptr<ShowWindowInfo> info = TakeShowInfo(userData);
  const int serialId = info->SerialId();
  // Nobody waits for a cancelled window any more, so its failure is neither raised nor thrown.
  if (_lWindowCancelLoad.erase(serialId)) {
    ReferencePool::Release(std::move(info));
    return;
  }
  _dWindowLoading.erase(serialId);
  const std::string text =
      TString::format("Load Window form failure, asset name '{0}', status '{1}', error message '{2}'.", sPath,
                      LoadStatusName(status), errorMessage);
  const Payload data = info->UserData();
  ReferencePool::Release(std::move(info));
  // Without a listener the failure would pass unnoticed, so it is thrown to the code that runs the
  // callback.
  if (_showWindowFailureEventHandler.empty()) throw Exception(text);
  Raise(_showWindowFailureEventHandler, ShowWindowFailureEventArgs::Create(serialId, sPath, text, data));
}

// Only peeks at the record, because the load still has to finish. A cancelled load keeps its
// record and so goes on reporting progress until then.
void WindowCommon::LoadAssetUpdateCallback(const std::string& sPath, float progress, const Payload& userData) {
  const ShowWindowInfo& info = PeekShowInfo(userData);
  if (_showWindowUpdateEventHandler.empty()) return;
  Raise(_showWindowUpdateEventHandler,
        ShowWindowUpdateEventArgs::Create(info.SerialId(), sPath, progress, info.UserData()));
}

WindowForm* WindowCommon::CreateWindow(kiosa::SceneObject* instance, WindowGroup& windowGroup) {
  if (!instance) {
    zun::log()->Error("Window form instance is invalid.");
    return nullptr;
  }
  // Done for pooled instances too, since the Scene canvas may have been rebuilt since their last
  // use. The reset of scale and position makes a reused instance start like a new one.
  instance->setParent(&GroupCanvas(windowGroup).gameObject(), false);
  instance->transform().setLocalScale({1, 1, 1});
  instance->transform().setLocalPosition({0, 0, 0});
  // A pooled instance already has its form from an earlier show; adding another would give it two.
  if (auto* form = instance->getComponent<WindowForm>()) return form;
  return instance->addComponent<WindowForm>();
}

// The one path by which new and pooled instances open. The form is set up by OnInit, joins its
// group and is then opened, so OnOpen can already find its own window. Any standard exception ends
// in the failure event, or is rethrown when nobody listens.
void WindowCommon::InternalShowWindow(int serialId, const std::string& sPath, WindowGroup& windowGroup,
                                      kiosa::SceneObject* windowInstance,
                                      std::shared_ptr<const cfg::WindowTable> tableData, bool isNewInstance,
                                      float duration, const Payload& userData, const Payload& otherData) {
  WindowForm* form = nullptr;
  // Separates a failed show from trouble afterwards. If OnOpen throws, the window is undone; if a
  // success handler throws, the window stays open, though the failure is still reported.
  bool opened = false;
  try {
    form = CreateWindow(windowInstance, windowGroup);
    if (!form) throw Exception("Can not create Window in WindowCommon.CreateWindow");
    // Set before OnInit, so the data is already on the form when it initializes.
    form->SetOtherData(otherData);
    form->OnInit(serialId, sPath, tableData, isNewInstance, userData);
    windowGroup.AddWindowForm(*form);
    form->OnOpen(userData);
    opened = true;
    windowGroup.Refresh();
    if (tableData)
      if (MessageCommon* message = FindLiveModule<MessageCommon>())
        message->EventNow(WindowMessageIds().WindowShow, tableData->id);
    if (!_showWindowSuccessEventHandler.empty())
      Raise(_showWindowSuccessEventHandler, ShowWindowSuccessEventArgs::Create(form, duration, userData));
  } catch (const std::exception& e) {
    if (form && !opened) UndoShow(*form, windowGroup);
    if (_showWindowFailureEventHandler.empty()) throw;
    Raise(_showWindowFailureEventHandler, ShowWindowFailureEventArgs::Create(serialId, sPath, e.what(), userData));
  }
}

void WindowCommon::UndoShow(WindowForm& form, WindowGroup& group) {
  // The failure may have come from OnInit, before the form joined the group, so membership is
  // tested first.
  if (group.GetWindowFormInfo(&form)) group.RemoveWindowForm(form);
  form.bDestroy = true;
  // Released at once instead of through the recycle queue, and without OnClose, since the window
  // never finished opening.
  releaseRecycle(form);
}

}  // namespace Zun
