#pragma once
// The form of a window: the component on the window's root node that the window module talks
// to. A new instance creates the row's logic class (by its customClassName) on the same node.
// Every call into the logic is guarded: an exception is logged as an Error naming the serial id,
// the path and the operation, and the operation goes on as if the hook had returned.

#include "engine/core/component.h"
#include "ui/window/i_window_form.h"

namespace Zun {

class WindowForm : public kiosa::Behaviour, public IWindowForm {
 public:
  /// Set by the window module when the window is hidden with destruction.
  bool bDestroy = false;

  int SerialId() const override { return _iSerialId; }
  const std::string& Path() const override { return _sPath; }
  std::string PathName() const override { return PathNameOf(_sPath); }
  kiosa::SceneObject& Handle() const override { return gameObject(); }
  const Payload& OtherData() const override { return _otherData; }
  void SetOtherData(Payload otherData) override { _otherData = std::move(otherData); }
  const cfg::WindowTable* TableData() const override { return _tableData.get(); }
  WindowLogic* Logic() const override;
  /// The window's last place in its group (1 = oldest).
  int DepthInGroup() const { return _iDepthInGroup; }

  void OnInit(int serialId, const std::string& path, std::shared_ptr<const cfg::WindowTable> tableData,
              bool isNewInstance, const Payload& userData) override;
  void OnRecycle() override;
  /// Throws when the form has no logic: the show fails.
  void OnOpen(const Payload& userData) override;
  void OnClose(bool isShutdown, const Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnDepthChanged(int groupDepth, int depthInGroup) override;
  bool IsReleaseByRecycle() const override;

 private:
  void createLogic();
  /// Runs `call`, logging an exception with the operation's text; false when it threw.
  template <class F>
  bool guarded(const char* operation, F&& call);

  int _iSerialId = 0;
  std::string _sPath;
  int _iDepthInGroup = 0;
  kiosa::Handle<WindowLogic> _windowLogic;
  std::shared_ptr<const cfg::WindowTable> _tableData;
  Payload _otherData;
};

}  // namespace Zun
