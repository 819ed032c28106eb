/*
 * Passes the window module's calls on to the window's logic component and keeps the form's own
 * record of id, path, row and place. OnInit stores that record on every show but finds or adds the
 * logic only for a new instance. Without logic OnOpen throws, while closing, updating, depth
 * changes and recycling just skip the hook. Other data waits in the form and is handed to the
 * logic right before its OnInit and OnOpen, so it must be set before those calls.
 */
#include "ui/window/window_form.h"

#include <exception>

#include "engine/rt/registry.h"
#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/text/t_string.h"
#include "ui/extensions/kiosa_extension.h"
#include "ui/window/window_logic.h"

namespace Zun {

std::string PathNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "ui/main/Login" gives "Login", "Login" stays as it is, and "ui/" gives an empty string.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class F>
bool WindowForm::guarded(const char* operation, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    // The operation is joined into the template before formatting, so the placeholders still
    // number the id, the path and the exception text. Only exceptions derived from std::exception
    // end here; others reach the caller.
    zun::log()->Error(std::string("Window form'[{0}]{1}' ") + operation + " with exception '{2}'.", _iSerialId, _sPath,
                      e.what());
    return false;
  }
}

void WindowForm::OnInit(int serialId, const std::string& path, std::shared_ptr<const cfg::WindowTable> tableData,
                        bool isNewInstance, const Payload& userData) {
  _iSerialId = serialId;
  _sPath = path;
  _tableData = std::move(tableData);
  _iDepthInGroup = 0;
  // A reused instance still has its logic and canvas set-up, so only the record above is renewed.
  if (!isNewInstance) return;
  if (_tableData && !_windowLogic) createLogic();
  if (!_windowLogic) {
    zun::log()->Error("Window form'{0}' can not get Window formlogic.", _sPath);
    return;
  }
  // Assigned before the hook so that an overridden OnInit can already read OtherData.
  _windowLogic->_otherData = _otherData;
  guarded("OnInit", [&] { _windowLogic->OnInit(userData); });
}

void WindowForm::createLogic() {
  const std::string& className = _tableData->customClassName;
  const kiosa::rt::ClassInfo* cls = className.empty() ? nullptr : TAssembly::GetType(className);
  if (!cls) {
    zun::log()->Error("Window form Can not get Type by CustomClassName :{0}.", className);
    return;
  }
  // Only a window logic class is taken or added: anything else would be a stray component.
  const kiosa::rt::ClassInfo* logicClass = kiosa::rt::registry().find<WindowLogic>();
  if (!logicClass || !cls->derivesFrom(*logicClass) || !cls->isAddable()) return;
  _windowLogic = dynamic_cast<WindowLogic*>(&KiosaExtension::GetOrAddComponent(gameObject(), *cls));
}

void WindowForm::OnOpen(const Payload& userData) {
  if (!_windowLogic) throw Exception(TString::format("Window form'{0}' can not get Window formlogic.", _sPath));
  _windowLogic->_otherData = _otherData;
  guarded("OnOpen", [&] { _windowLogic->OnOpen(userData); });
}

void WindowForm::OnClose(bool isShutdown, const Payload& userData) {
  if (!_windowLogic) return;
  // The form's copy is dropped only when the hook returned normally; after an exception it stays.
  if (guarded("OnClose", [&] { _windowLogic->OnClose(isShutdown, userData); })) _otherData = Payload();
}

void WindowForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  if (!_windowLogic) return;
  guarded("OnUpdate", [&] { _windowLogic->OnUpdate(elapseSeconds, realElapseSeconds); });
}

void WindowForm::OnDepthChanged(int groupDepth, int depthInGroup) {
  _iDepthInGroup = depthInGroup;
  if (!_windowLogic) return;
  guarded("OnDepthChanged", [&] { _windowLogic->OnDepthChanged(groupDepth, depthInGroup); });
}

void WindowForm::OnRecycle() {
  // The hook runs before the resets, so it and a logged error still see the old serial id.
  if (_windowLogic) guarded("OnRecycle", [&] { _windowLogic->OnRecycle(); });
  _iSerialId = 0;
  _iDepthInGroup = 0;
}

WindowLogic* WindowForm::Logic() const { return _windowLogic.get(); }

// Either the row or the last hide can ask for destruction, but without a row the answer is false.
bool WindowForm::IsReleaseByRecycle() const { return _tableData && (_tableData->bDestroy == 1 || bDestroy); }

}  // namespace Zun
