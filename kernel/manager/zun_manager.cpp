/*
 * Drives the framework's life inside the engine. Init sets the flags, hooks the log and quit
 * callbacks and starts the installed start-up routine; update then ticks ModuleEntry until
 * bInitialized drops or bPause is set. Log records may arrive on any thread, so they cross to the
 * main thread through a Loom whose handle is guarded by handOverMutex_. ClearModuleAndData undoes
 * this in a fixed order but leaves the manager's own object, which Shutdown destroys.
 */
#include "kernel/manager/zun_manager.h"

#include <locale>
#include <utility>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/rt/registry.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/reflection/t_func.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/text/number_text.h"
#include "kernel/time/i_time_common.h"

namespace Zun {
namespace {

constexpr const char* kEngineVersion = "1.0.0";

// Returned by reference so that SetStartupRoutine can assign to it; while it is null, Init starts
// no routine.
ZunManager::StartupRoutine& InstalledStartup() {
  static ZunManager::StartupRoutine routine = nullptr;
  return routine;
}

/// The UI layer's class member tables, when that layer is registered (it sits above the kernel).
void ClearUiClassTables() {
  const kiosa::rt::ClassInfo* tables = kiosa::rt::registry().find("Zun.TClass");
  if (!tables) return;
  // Invoked without an object or arguments, so non-static overloads of Clear are skipped.
  for (const kiosa::rt::MethodInfo* clear : tables->findMethods("Clear"))
    if (clear->isStatic()) clear->invoke({}, {});
}

}  // namespace

void ZunManager::SetStartupRoutine(StartupRoutine routine) { InstalledStartup() = routine; }

ZunManager::ZunManager() = default;
ZunManager::~ZunManager() { unsubscribeLog(); }

bool ZunManager::bDevLog() { return DevLogSwitch::On(); }
void ZunManager::SetbDevLog(bool on) { DevLogSwitch::Set(on); }

void ZunManager::Init(std::function<void()> complete) {
  // The second caller's callback runs at once and does not replace the stored funcComplete, even
  // if start-up is still under way.
  if (bInitialized) {
    zun::log()->Warning("zun.Init Multiple calls");
    if (complete) complete();
    return;
  }
  // Number text is culture-free by construction; keep the C library on the classic locale too.
  std::locale::global(std::locale::classic());
  // Set before subscribeLog, because OnLogMessageReceived drops records while this is false.
  bInitialized = true;
  bEditor = TFunc::IsEditorAndVersion();
  funcComplete = std::move(complete);
  kiosa::Log::log("zun.init bEditor:" + ToText(bEditor));
  subscribeLog();
  zun::time()->StartCaptureTimer("InitTime");
  kiosa::Player& player = kiosa::Player::current();
  player.application().targetFrameRate = 60;
  zun::log()->Info(std::string("kiosa : ") + kEngineVersion + " , zun-sdk version = \"" + zun::package()->GetSdkVer() +
                   "\"");
  zun::log()->Info("kiosaVersion : " + player.application().version + "  test-1");
  // ClearModuleAndData lets Init run again on the same object, but the quit callback stays; the
  // flag prevents a second one. The lambda holds a Handle, not `this`, because the callback may
  // outlive the manager.
  if (!quitSubscribed_) {
    kiosa::Handle<ZunManager> self(this);
    player.onQuit([self] {
      if (ZunManager* manager = self.get()) manager->onApplicationQuit();
    });
    quitSubscribed_ = true;
  }
  if (StartupRoutine startup = InstalledStartup()) startRoutine(startup(kiosa::Handle<ZunManager>(this)));
  zun::events()->On(zun::events()->EventType().Ads_Play_State_Change,
                    TEventHandler::Bind(this, &ZunManager::onAdsPlayStateChange));
}

void ZunManager::update() {
  if (!bInitialized || bPause) return;
  const kiosa::FrameTime& time = kiosa::Player::current().time();
  ModuleEntry::Update(time.deltaTime, time.unscaledDeltaTime);
}

void ZunManager::subscribeLog() {
  if (logToken_) return;
  {
    Loom* loom = gameObject().getComponent<Loom>();
    if (!loom) loom = gameObject().addComponent<Loom>();
    // Taken after the Loom is found or added and released before the listener is attached, since
    // the listener locks the same mutex.
    std::lock_guard lock(handOverMutex_);
    handOverLoom_ = kiosa::Handle<Loom>(loom);
  }
  logToken_ = kiosa::Log::addThreadedListener([this](const kiosa::LogRecord& record) {
    OnLogMessageReceived(record.message, record.stackTrace, record.type);
  });
}

// Reached from the clear-up, onDestroy and the destructor; a zero token makes the later calls do
// nothing more. The listener captures `this`, so it has to go before the object does.
// handOverMutex_ is released before removeListener, so a listener call waiting for it can finish.
void ZunManager::unsubscribeLog() {
  {
    std::lock_guard lock(handOverMutex_);
    handOverLoom_ = {};
  }
  if (!logToken_) return;
  kiosa::Log::removeListener(logToken_);
  logToken_ = 0;
}

void ZunManager::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                      kiosa::LogType kind) {
  if (!bInitialized) return;
  if (kind == kiosa::LogType::Assert) kind = kiosa::LogType::Error;
  // Held until the record is queued: the clear-up, which empties the handle under this lock,
  // cannot dismantle the Loom between get() and QueueOnMainThread.
  std::lock_guard lock(handOverMutex_);
  Loom* loom = handOverLoom_.get();
  if (!loom) return;
  // The strings are captured by value because the lambda runs later, when the listener's record
  // may be gone.
  loom->QueueOnMainThread([logMessage, stackTrace, kind] {
    // Without the debug panel's capture class (a kernel alone) the records are dropped.
    if (kiosa::rt::registry().find(kDebugModuleClass)) zun::debug()->OnLogMessageReceived(logMessage, stackTrace, kind);
  });
}

void ZunManager::onAdsPlayStateChange(TEventArgs& e) {
  const bool bShow = e.OneData<bool>();
  zun::log()->Info("ZunManager onAdsPlayStateChange bShow:" + ToText(bShow));
  if (bShow)
    zun::time()->Pause(true);
  else
    zun::time()->Resume(true);
}

void ZunManager::onApplicationQuit() {
  // After the clear-up, or when another manager has taken over, a quit starts no exit.
  if (!bInitialized || zun::instance() != this) return;
  zun::log()->Info("Zun.package.ExitGame");
  zun::package()->ExitGame();
}

void ZunManager::ClearModuleAndData() {
  zun::log()->Info("ClearAll");
  // First the tick and the log hand-over stop, then the Loom handle is emptied, and only then is
  // the Loom told to prepare for destruction. Routines stop before the singletons and modules are
  // cleared, so none resumes on what is gone.
  bInitialized = false;
  {
    std::lock_guard lock(handOverMutex_);
    handOverLoom_ = {};
  }
  if (auto* loom = gameObject().getComponent<Loom>()) loom->OnPreDestroy();
  stopAllRoutines();
  zun::ClearAllModule();
  ClearUiClassTables();
  ModuleEntry::Shutdown();
  unsubscribeLog();
  kiosa::SceneObject& self = gameObject();
  // Counts down so that removing a child does not shift those still to come: with 3 children the
  // indexes are 2, 1, 0.
  for (int i = self.childCount() - 1; i >= 0; --i) kiosa::destroy(self.child(i));
}

void ZunManager::Shutdown() {
  funcComplete = nullptr;
  kiosa::destroy(&gameObject());
}

void ZunManager::onDestroy() { unsubscribeLog(); }

}  // namespace Zun
