#pragma once
// The framework's start-up routine, run by the manager's Init (its first step inside the call).
// It brings the modules up in four steps with a wait after each of the first three: a wait asks
// the module registry once per frame whether every module has ended its initialisation and costs
// no frame when they all have.
//
//   1. the loading and scene modules                                     wait
//   2. the configuration module (settings applied, tables built)         wait
//      the content check, when one is set: false ends the routine here (the check has logged
//      why), so no game window opens over content that failed it; a window run may then bring
//      up the window module alone to show the fault (RequestFaultDialogModules)
//   3. the debug panel placed under the window module (which brings the message, analytics and
//      ads modules), the ad-key settings asset posted to the host ("AdsCommon", "InitADKeyInfo":
//      ToponAdConfig when the host's platform is "Topon", else AdKeyConfig), then the audio,
//      window, language, time, offline-income and ads modules requested   wait
//   4. completion: zun::bInitComplete set (not once exit has begun), the language announced, the
//      screen adapter's resolution change made, the game's callback run, "sdkInitComplete" queued (delivered at
//      the event module's next tick, after the callback).
//
// Modules of layers above this library are created by class name through the type registry and
// skipped with a Warning while no class of that name is registered.

#include <functional>

#include "engine/core/routine.h"
#include "kernel/manager/zun_manager.h"

namespace Zun {

class StartupSequence {
 public:
  /// Where the routine stands: 0 not started, 1..3 waiting after that group, 4 finished.
  static constexpr int kFinished = 4;
  static int Step();

  /// Makes the manager's Init run this routine.
  static void Install();
  /// Forgets the step and the content check (and uninstalls nothing): the state of a fresh run.
  static void Reset();

  /// The check run once the tables are built, before the window module is requested; false stops
  /// start-up there.
  using ContentCheck = std::function<bool()>;
  static void SetContentCheck(ContentCheck check);
  /// True once the content check has failed.
  static bool ContentFailed();
  /// After a failed content check, requests the modules the built-in dialog needs to show the
  /// fault (the window and language modules) and returns true; returns false and requests nothing
  /// otherwise. The caller steps frames until they have ended their initialisation, then calls
  /// FaultDialogModulesReady.
  static bool RequestFaultDialogModules();
  /// Marks the framework's start-up complete for the dialog alone: nodes made from now on wake at
  /// once and texts are looked up. The game's completion callback and "sdkInitComplete" stay
  /// unsent, so the nodes of the scene stay asleep and no game window opens.
  static void FaultDialogModulesReady();

  /// The routine itself.
  static kiosa::Routine Run(kiosa::Handle<ZunManager> manager);
};

}  // namespace Zun
