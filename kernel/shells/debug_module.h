#pragma once
// The debug panel's capture as far as the kernel relies on it: the last 100 engine log records,
// counted by kind, and the panel's scene object "Debug" under the manager's object. The panel
// itself belongs to the debug-panel layer.

#include <array>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "kernel/module/module_abstract.h"
#include "kernel/pool/i_reference.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

/// One captured log record (pooled).
struct DebugLogRecord : IReference {
  std::string logMessage;
  std::string stackTrace;
  kiosa::LogType kind = kiosa::LogType::Log;
  void Clear() override {
    logMessage.clear();
    stackTrace.clear();
    kind = kiosa::LogType::Log;
  }
};

class DebugModule : public ModuleAbstract, public IDebugModule {
 public:
  static constexpr int kMaxRecords = 100;

  DebugModule();

  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  /// Records at the end of the queue; beyond 100, the oldest is uncounted and released.
  void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                            kiosa::LogType kind) override;
  /// Requests the window module by class (creating it when absent); the panel layer places its
  /// canvas under the window module's top canvas.
  virtual void updateParent();

  const std::deque<std::unique_ptr<DebugLogRecord>>& Records() const { return records_; }
  int Count(kiosa::LogType kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  kiosa::SceneObject* Canvas() const { return canvas_.get(); }

 private:
  std::deque<std::unique_ptr<DebugLogRecord>> records_;
  std::array<int, 5> counts_{};
  kiosa::Handle<kiosa::SceneObject> canvas_;
};

}  // namespace Zun
