#pragma once
// The window module's pooled records: a group's list entry of one open window, the instance
// pool's entry of one window instance, and the record of one pending template load.

#include <memory>
#include <string>

#include "content/config/window_table.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "kernel/events/t_event_args.h"
#include "kernel/pool/i_reference.h"
#include "kernel/pool/object_base.h"
#include "ui/window/window_form.h"

namespace Zun {

class WindowCommon;
class WindowGroup;

/// One open window of a group. The form is held by handle, so a window destroyed behind the
/// module's back reads as gone; its serial id and path stay known.
class WindowFormInfo : public IReference {
 public:
  /// Raises "Window form is invalid." without a form.
  static std::unique_ptr<WindowFormInfo> Create(WindowForm* windowForm);
  WindowForm* Form() const { return _windowForm.get(); }
  int SerialId() const { return _serialId; }
  const std::string& Path() const { return _path; }
  void Clear() override;

 private:
  kiosa::Handle<WindowForm> _windowForm;
  int _serialId = 0;
  std::string _path;
};

/// One window instance in the instance pool: named by its template path, targeting the
/// instance's scene object; releasing it gives the template asset back and destroys the instance.
class WindowInstanceObject : public ObjectBase {
 public:
  /// Raises "Window asset is invalid." without an asset and "Window helper is invalid." without
  /// the module.
  static std::unique_ptr<WindowInstanceObject> Create(const std::string& name, const Payload& asset,
                                                      kiosa::SceneObject& instance, WindowCommon* windowCommon);
  void Clear() override;
  void Release(bool isShutdown) override;

 private:
  Payload _windowAsset;
  WindowCommon* _windowCommon = nullptr;
};

/// A pending template load: the serial id it will show under, the group, the row and the data
/// of the show.
class ShowWindowInfo : public IReference {
 public:
  static std::unique_ptr<ShowWindowInfo> Create(int serialId, WindowGroup* group,
                                                std::shared_ptr<const cfg::WindowTable> tableData, Payload userData,
                                                Payload otherData);
  int SerialId() const { return _iSerialId; }
  WindowGroup* Group() const { return _group; }
  const std::shared_ptr<const cfg::WindowTable>& TableData() const { return _tableData; }
  const Payload& UserData() const { return _userData; }
  const Payload& OtherData() const { return _otherData; }
  void Clear() override;

 private:
  int _iSerialId = 0;
  WindowGroup* _group = nullptr;
  Payload _userData;
  Payload _otherData;
  std::shared_ptr<const cfg::WindowTable> _tableData;
};

}  // namespace Zun
