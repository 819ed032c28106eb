/*
 * Keeps log records in a bounded queue with running counters, and owns the canvas on which the
 * mini panel and the main window are built. The constructor creates the canvas and decides its
 * visibility; updateParent later moves it and builds the mini panel, without which onTogglePanel
 * does nothing. OnLogMessageReceived adjusts the counters as records enter and leave the queue,
 * and Update copies them into a table at intervals.
 */
#include "debugpanel/shell/debug_module.h"

#include <algorithm>

#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/shell/debug_panel_mini_panel.h"

#include "engine/resources/layer_names.h"
#include "engine/ui/canvas.h"
#include "kernel/base/build_config.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/package_common.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/reflection/t_func.h"
#include "kernel/settings/sdk_config.h"
#include "ui/reflection/t_node.h"
#include "ui/window/window_common.h"
#include "ui/window/window_wid_group.h"

namespace Zun {

namespace {

bool HostInDebugMode() {
  if (!TAssembly::GetType("PackageCommon")) return false;
  auto* package = dynamic_cast<PackageCommon*>(zun::package());
  return package && package->IsDebugMode();
}

/// The window module, created when absent; null while its class is not registered.
WindowCommon* Windows() {
  const kiosa::rt::ClassInfo* type = TAssembly::GetType("WindowCommon");
  return type ? dynamic_cast<WindowCommon*>(ModuleEntry::GetModuleInternal(*type)) : nullptr;
}

}  // namespace

DebugModule::DebugModule() {
  auto* canvas = TFunc::DontDestroyCreate<kiosa::ui::Canvas, kiosa::ui::RectTransform>("Debug");
  mainCanGo = &canvas->gameObject();
  if (Loom* loom = zun::loom())
    loom->DelayTimeBackCall(
        [canvasObject = mainCanGo] {
          // The callback runs later, when the canvas may be gone or the program exiting, so both
          // are checked before the sorting order is set.
          if (zun::bExiting() || !canvasObject) return;
          TNode::InternalCanvas(*canvasObject, kCanvasSortingOrder, true);
        },
        0);
  ActiveWindow(ShowsCanvas(kDebugBuild, TFunc::IsEditor(), HostInDebugMode()));
  bInitEnd = true;
}

// For example, (false, false, true) and (true, true, true) show the canvas, while (false, true,
// true) does not.
bool DebugModule::ShowsCanvas(bool debugBuild, bool editorRun, bool debugMode) { return debugMode && (debugBuild || !editorRun); }

void DebugModule::ActiveWindow(bool bActive) {
  bActiveWindow = bActive;
  if (kiosa::SceneObject* canvas = mainCanGo.get()) canvas->setActive(bActive);
}

void DebugModule::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                       kiosa::LogType kind) {
  const DebugLogType type = ToDebugLogType(kind);
  lLogNodes.push_back(LogNode::Create(type, logMessage, stackTrace));
  const LogNode& node = *lLogNodes.back();
  addLogCount(type, 1);
  // With a limit of 100, record 101 pushes out the oldest. Its count is lowered first, while the
  // record is still there to tell its type; then the pool takes ownership and the emptied slot is
  // popped. The limit must be at least 1, since node refers to the newest record and is announced
  // below.
  while (static_cast<int>(lLogNodes.size()) > iMaxLogQueueLength) {
    addLogCount(lLogNodes.front()->m_LogType, -1);
    ReferencePool::Release(std::move(lLogNodes.front()));
    lLogNodes.pop_front();
  }
  if (OnLogReceive.listenerCount() > 0) OnLogReceive.invoke(node, logMessage, stackTrace, type);
}

void DebugModule::addLogCount(DebugLogType type, int step) {
  switch (type) {
    case DebugLogType::Error: iErrorCount += step; break;
    case DebugLogType::Warning: iWarningCount += step; break;
    case DebugLogType::Log: iInfoCount += step; break;
    case DebugLogType::Exception: iExceptCount += step; break;
    // Asserts stay in the queue without a counter, so the four counts can add up to less than its
    // length.
    case DebugLogType::Assert: break;
  }
}

void DebugModule::Update(float elapseSeconds, float) {
  m_frameTime += elapseSeconds;
  if (m_frameTime <= 1.0f) return;
  // The surplus is dropped, not carried over: ticks of 0.4 s refresh on the third, at 1.2 s, and
  // start again from 0.
  m_frameTime = 0;
  UpdateLogCountInfo();
}

void DebugModule::UpdateLogCountInfo() {
  if (!dLogCountInfo_) dLogCountInfo_.emplace();
  CountTable& table = *dLogCountInfo_;
  const std::pair<const char*, int> entries[] = {
      {"iFailCount", iExceptCount}, {"iWarnCount", iWarningCount}, {"iErrorCount", iErrorCount}, {"iInfoCount", iInfoCount}};
  for (const auto& entry : entries) {
    const auto& [key, value] = entry;
    // A known key is updated in place, so the table stays at four entries. The lambda reads
    // entry.first because a structured binding cannot be captured before C++20.
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == entry.first; });
    if (it == table.end()) table.emplace_back(key, value);
    else it->second = value;
  }
}

void DebugModule::ClearLog() {
  iInfoCount = iWarningCount = iErrorCount = iExceptCount = 0;
  for (const auto& node : lLogNodes) node->Clear();
  lLogNodes.clear();
}

void DebugModule::updateParent() {
  kiosa::SceneObject* canvasObject = mainCanGo.get();
  if (!canvasObject) return;
  // Without a window module or a top canvas the parent stays as it was, and the steps below still
  // apply.
  if (WindowCommon* windows = Windows())
    if (WindowWidGroup* top = windows->TopPersistCanvas()) canvasObject->setParent(&top->gameObject(), false);
  canvasObject->transform().setLocalScale({1, 1, 1});
  auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&canvasObject->transform());
  if (rect) {
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
  }
  if (auto* canvas = canvasObject->getComponent<kiosa::ui::Canvas>()) canvas->setOverrideSorting(true);
  if (std::optional<int> layer = kiosa::layerNames().layerOf(SDKConfig::instance().sUIGroup))
    canvasObject->setLayer(*layer);
  canvasObject->transform().setLocalPosition({0, 0, 0});
  InitLayout();
}

void DebugModule::InitLayout() {
  if (kiosa::SceneObject* canvasObject = mainCanGo.get())
    miniPanel = static_cast<kiosa::ui::RectTransform*>(
        &DebugComp_Base::Init<DebugPanelMiniPanel>(*canvasObject).transform());
}

void DebugModule::onTogglePanel() {
  kiosa::ui::RectTransform* mini = miniPanel.get();
  kiosa::SceneObject* canvasObject = mainCanGo.get();
  if (!mini || !canvasObject) return;
  mini->gameObject().setActive(!mini->gameObject().activeSelf());
  if (!mainPanel)
    mainPanel = static_cast<kiosa::ui::RectTransform*>(&DebugComp_Base::Init<DebugPanelMainPanel>(*canvasObject).transform());
  // The window takes the opposite state of the mini panel: hiding a visible mini panel shows the
  // window, and the next call swaps them back.
  mainPanel->gameObject().setActive(!mini->gameObject().activeSelf());
}

void DebugModule::Shutdown() {
  ClearLog();
  if (kiosa::SceneObject* canvas = mainCanGo.get()) {
    canvas->setActive(false);
    kiosa::destroy(canvas);
  }
  // With the handle emptied, later calls to updateParent and onTogglePanel return early.
  mainCanGo = {};
}

}  // namespace Zun
