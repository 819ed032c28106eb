#pragma once
// The debug panel's module behind zun.debug: the last 100 log records with a count per type, an
// announcement of each new record, a once-a-second count table, and the debug canvas "Debug"
// (an overlay above every window) that holds the panel. Main thread only: records arrive through
// the manager's hand-over, never from inside the log sink.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "debugpanel/shell/log_node.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"
#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

/// (record, message, stack trace, type); the record stays the queue's: copy what you keep.
using OnLogReceiveEvent = kiosa::ui::UiEvent<const LogNode&, const std::string&, const std::string&, DebugLogType>;

class DebugModule : public ModuleAbstract, public IDebugModule {
 public:
  static constexpr int kCanvasSortingOrder = 31000;
  using CountTable = std::vector<std::pair<std::string, int>>;

  kiosa::Handle<kiosa::ui::RectTransform> miniPanel;
  kiosa::Handle<kiosa::ui::RectTransform> mainPanel;
  kiosa::Handle<kiosa::SceneObject> mainCanGo;
  bool bActiveWindow = false;
  std::deque<std::unique_ptr<LogNode>> lLogNodes;
  float m_frameTime = 0;
  int iMaxLogQueueLength = 100;
  int iInfoCount = 0;
  int iWarningCount = 0;
  int iErrorCount = 0;
  int iExceptCount = 0;
  OnLogReceiveEvent OnLogReceive;

  DebugModule();

  /// Whether the canvas shows at creation: the package's debug mode, except that a build without
  /// ZUN_DEBUG_BUILD does not count an editor-mode run as one. Capture never depends on it.
  static bool ShowsCanvas(bool debugBuild, bool editorRun, bool debugMode);

  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  bool ActiveWindow() const override { return bActiveWindow; }
  void ActiveWindow(bool bActive) override;
  void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                            kiosa::LogType kind) override;

  /// Once, from start-up: the canvas goes under the window system's top persistent canvas,
  /// stretched over it, sorting on its own on the UI layer.
  void updateParent();
  /// Builds the mini panel on the canvas.
  void InitLayout();
  /// Swaps the mini panel and the main window (built on first use, then only shown and hidden).
  void onTogglePanel();
  /// Empties the queue (records discarded, not pooled) and zeroes the counters; announces nothing.
  void ClearLog();
  /// Absent until the first tick after more than one second of scaled time.
  const std::optional<CountTable>& dLogCountInfo() const { return dLogCountInfo_; }

 private:
  void addLogCount(DebugLogType type, int step);
  void UpdateLogCountInfo();

  std::optional<CountTable> dLogCountInfo_;
};

}  // namespace Zun
