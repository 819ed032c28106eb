/*
 * Fills and empties the window module's pooled records. Each Create acquires a record and sets its
 * fields, and the matching Clear puts them back to their defaults, so a reused record carries
 * nothing over from its last window.
 */
#include "ui/window/window_records.h"

#include "kernel/base/exception.h"
#include "kernel/pool/reference_pool.h"
#include "ui/window/window_common.h"

namespace Zun {

std::unique_ptr<WindowFormInfo> WindowFormInfo::Create(WindowForm* windowForm) {
  // Checked before Acquire, so a bad call throws without taking a record from the pool.
  if (!windowForm) throw Exception("Window form is invalid.");
  auto info = ReferencePool::Acquire<WindowFormInfo>();
  info->_windowForm = windowForm;
  info->_serialId = windowForm->SerialId();
  info->_path = windowForm->Path();
  return info;
}

void WindowFormInfo::Clear() {
  _windowForm.reset();
  _serialId = 0;
  _path.clear();
}

std::unique_ptr<WindowInstanceObject> WindowInstanceObject::Create(const std::string& name, const Payload& asset,
                                                                   kiosa::SceneObject& instance,
                                                                   WindowCommon* windowCommon) {
  if (asset.empty()) throw Exception("Window asset is invalid.");
  if (!windowCommon) throw Exception("Window helper is invalid.");
  auto entry = ReferencePool::Acquire<WindowInstanceObject>();
  entry->Initialize(name, ObjectTarget(&instance));
  entry->_windowAsset = asset;
  // A bare pointer that Release calls through, so the module must outlive the entry.
  entry->_windowCommon = windowCommon;
  return entry;
}

void WindowInstanceObject::Clear() {
  ObjectBase::Clear();
  _windowAsset = Payload();
  _windowCommon = nullptr;
}

// Has to run before Clear, which empties the asset and the module pointer used here. The flag is
// ignored: shutdown or not, the instance goes back the same way.
void WindowInstanceObject::Release(bool) {
  _windowCommon->ReleaseWindow(_windowAsset, Target().as<kiosa::SceneObject>().get());
}

std::unique_ptr<ShowWindowInfo> ShowWindowInfo::Create(int serialId, WindowGroup* group,
                                                       std::shared_ptr<const cfg::WindowTable> tableData,
                                                       Payload userData, Payload otherData) {
  auto info = ReferencePool::Acquire<ShowWindowInfo>();
  info->_iSerialId = serialId;
  info->_group = group;
  // Shared ownership keeps the row alive as long as this record holds it; the group is a bare
  // pointer and gets no such protection.
  info->_tableData = std::move(tableData);
  info->_userData = std::move(userData);
  info->_otherData = std::move(otherData);
  return info;
}

void ShowWindowInfo::Clear() {
  _iSerialId = 0;
  _group = nullptr;
  _userData = Payload();
  _otherData = Payload();
  _tableData.reset();
}

}  // namespace Zun
