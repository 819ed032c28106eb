#pragma once
// The framework's host inside the engine: one behaviour on the persistent scene object
// "C_ZunManager". It starts the framework, ticks the module registry once per frame, hands every
// engine log record to the debug capture on the main thread, pauses while the host shows an ad,
// receives the host's callbacks and event messages, starts the exit when the application quits,
// and clears the framework at the end.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "kernel/events/t_event_args.h"
#include "kernel/loom/loom.h"

namespace Zun {


class ZunManager : public kiosa::Behaviour {
 public:
  /// The routine that brings the modules up; installed by the start-up sequence.
  using StartupRoutine = kiosa::Routine (*)(kiosa::Handle<ZunManager> manager);
  static void SetStartupRoutine(StartupRoutine routine);

  ZunManager();
  ~ZunManager() override;

  /// The run is in the editor, or the application's version is the test-build version.
  bool bEditor = false;
  /// Init has run and exit has not begun; gates the tick and the log hand-over.
  std::atomic<bool> bInitialized{false};
  /// Exit has begun.
  bool bExiting = false;
  /// While set, the per-frame tick is skipped.
  bool bPause = false;
  /// Run at the end of start-up.
  std::function<void()> funcComplete;

  /// The Dev log level's switch.
  static bool bDevLog();
  static void SetbDevLog(bool on);

  /// Starts the framework; a second call logs "zun.Init Multiple calls" and runs the callback.
  void Init(std::function<void()> funcComplete);

  /// Engine log records, from any thread: queued on the dispatcher for the debug capture while
  /// initialised.
  void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace, kiosa::LogType kind);
  /// "Ads_Play_State_Change": payload 1 true pauses the framework, false resumes it.
  void onAdsPlayStateChange(TEventArgs& e);

  /// The host calls a host-callable method of a module: [type, method, [args]].
  void PlatformCallBack(const std::string& sJson);
  /// The host raises a message event at once: [id, p1, p2, p3].
  void PlatformEventMessage(const std::string& sParamJson);

  /// Tears the framework down: modules shut down lowest priority first, pools emptied.
  void ClearModuleAndData();
  /// Destroys the manager's scene object.
  void Shutdown();

  int executionOrder() const override { return -1000; }

 protected:
  void update() override;
  void onDestroy() override;

 private:
  void subscribeLog();
  void unsubscribeLog();
  void onApplicationQuit();

  kiosa::LogListenerToken logToken_ = 0;
  bool quitSubscribed_ = false;
  std::mutex handOverMutex_;
  kiosa::Handle<Loom> handOverLoom_;  // under handOverMutex_; empty once the clear-up began
};

}  // namespace Zun
