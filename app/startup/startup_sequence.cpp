/*
 * Brings the modules up in three waves, as a coroutine that Install hands to ZunManager. Each wave
 * requests modules and then waits, a frame at a time, until ModuleEntry reports that
 * initialisation has ended: load and scene, then configuration, then audio, windows, language and
 * the services. The content check stands between the second and the third. Progress, the check and
 * its verdict live in function-local statics shared by the whole process, so Reset has to clear
 * them between runs.
 */
#include "app/startup/startup_sequence.h"

#include <exception>
#include <string>
#include <utility>

#include "content/audio/i_audio_common.h"
#include "content/config/config_common.h"
#include "content/language/i_language_common.h"
#include "content/load/i_load_common.h"
#include "content/scene/i_scene_common.h"
#include "debugpanel/shell/debug_module.h"
#include "engine/core/guard.h"
#include "engine/rt/json_mapping.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/settings/ad_key_config.h"
#include "kernel/settings/topon_ad_config.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/time/i_time_common.h"
#include "ui/facade/t_adapter.h"

namespace Zun {
namespace {

int& StepSlot() {
  static int step = 0;
  return step;
}

bool& ContentFailedSlot() {
  static bool failed = false;
  return failed;
}

StartupSequence::ContentCheck& ContentCheckSlot() {
  static StartupSequence::ContentCheck check;
  return check;
}

/// The content check's verdict; a check that throws has failed, with a Fatal line naming why.
bool ContentPasses() {
  const StartupSequence::ContentCheck& check = ContentCheckSlot();
  // With no check installed the content passes.
  if (!check) return true;
  try {
    return check();
  } catch (const std::exception& e) {
    zun::log()->Fatal(std::string("content: the check stopped: ") + e.what());
    return false;
  }
}

void CaptureTimer(const std::string& key) {
  if (ITimeCommon* time = zun::time()) time->CaptureTimer(key);
}

/// The module of a class named in a higher layer; nullptr (and a Warning) while it is not
/// registered.
ModuleAbstract* ModuleByName(const char* className) {
  if (const kiosa::rt::ClassInfo* type = TAssembly::GetType(className)) return ModuleEntry::GetModuleInternal(*type);
  zun::log()->Warning(std::string("start-up: no module class \"") + className + "\" is registered; it is not created");
  return nullptr;
}

void PlaceDebugPanel() {
  // A dynamic_cast of null gives null, so an unregistered debug panel is simply skipped.
  if (auto* debug = dynamic_cast<DebugModule*>(ModuleByName("DebugModule"))) debug->updateParent();
}

std::string PlatformName() {
  if (IPackageCommon* package = zun::package()) return package->GetPlatformName();
  return "";
}

void PostAdKeys() {
  const std::string platform = PlatformName();
  zun::log()->Dev("package.GetPlatformName:" + platform);
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  // Only the exact name "Topon" selects ToponAdConfig; any other name takes AdKeyConfig. The whole
  // configuration travels as one JSON string argument.
  const std::string keys = platform == "Topon" ? kiosa::rt::toJsonText(registry, ToponAdConfig::instance())
                                               : kiosa::rt::toJsonText(registry, AdKeyConfig::instance());
  zun::package()->Post("AdsCommon", "InitADKeyInfo", {kiosa::rt::Value(keys)});
}

// The returned modules are not used here; asking for them is what puts them into the wave that
// step 3 waits for.
void RequestOtherModules() {
  zun::audio();
  ModuleByName("WindowCommon");
  zun::language();
  zun::time();
  zun::module::offline();
  zun::ad();
}

// True also when the handle no longer leads to a manager, which can happen because Run is
// suspended across frames.
bool ExitBegun(const kiosa::Handle<ZunManager>& manager) {
  const ZunManager* m = manager.get();
  return !m || !m->bInitialized || m->bExiting;
}

}  // namespace

int StartupSequence::Step() { return StepSlot(); }
void StartupSequence::Reset() {
  StepSlot() = 0;
  ContentCheckSlot() = nullptr;
  ContentFailedSlot() = false;
}
bool StartupSequence::ContentFailed() { return ContentFailedSlot(); }
// After a failed content check, asks for the window and language modules alone and returns true,
// so the caller knows there is something to wait for before FaultDialogModulesReady. When the
// content has not failed, both do nothing.
bool StartupSequence::RequestFaultDialogModules() {
  if (!ContentFailedSlot()) return false;
  ModuleByName("WindowCommon");
  zun::language();
  return true;
}
void StartupSequence::FaultDialogModulesReady() {
  if (ContentFailedSlot()) zun::SetbInitComplete(true);
}
void StartupSequence::SetContentCheck(ContentCheck check) { ContentCheckSlot() = std::move(check); }
void StartupSequence::Install() { ZunManager::SetStartupRoutine(&StartupSequence::Run); }

// The handle is taken by value, so the coroutine keeps its own copy across suspensions.
kiosa::Routine StartupSequence::Run(kiosa::Handle<ZunManager> manager) {
  StepSlot() = 0;

  CaptureTimer("InitTime load module start");
  zun::load();
  zun::scene();
  StepSlot() = 1;
  while (!ModuleEntry::IsInitEnd()) co_await kiosa::NextFrame{};

  CaptureTimer("InitTime other module start");
  ModuleEntry::GetModuleInternal<ConfigCommon>();
  StepSlot() = 2;
  while (!ModuleEntry::IsInitEnd()) co_await kiosa::NextFrame{};

  if (!ContentPasses()) {
    // The routine ends with Step() still at 2: kFinished is never reached and the third wave is
    // not requested.
    ContentFailedSlot() = true;
    co_return;
  }
  CaptureTimer("zunInitTime other module over1");
  PlaceDebugPanel();
  PostAdKeys();
  RequestOtherModules();
  StepSlot() = 3;
  while (!ModuleEntry::IsInitEnd()) co_await kiosa::NextFrame{};

  CaptureTimer("zunInitTime other module over2");
  // The exit may have begun during the frames waited above. Nothing below suspends, so this one
  // check covers the later use of `manager`.
  if (ExitBegun(manager)) co_return;
  zun::SetbInitComplete(true);
  zun::language()->Event();
  CaptureTimer("zunInitTime InitComplete");
  zun::log()->Info("zun Init Complete");
  TAdapter::ResolutionChange();
  if (manager->funcComplete) kiosa::guarded("zun.Init completion callback", manager->funcComplete);
  IEventCommon* events = zun::events();
  events->Event(events->EventType().SDK_Init_Complete);
  // Set last, so whoever polls Step() sees the finish only after the completion callback has run
  // and the event has been raised.
  StepSlot() = kFinished;
}

}  // namespace Zun
