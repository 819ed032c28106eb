/*
 * Builds the surroundings of a kernel test and takes them down again. Set-up wipes the statics,
 * fills the registry with kernel types, services and fakes, and then starts copying log records
 * into a list that tests search. The fakes are registered under class names, so the framework can
 * construct them like other modules. Stored preferences live outside the modules and so last
 * through a module shutdown within one test; set-up is what clears them.
 */
#pragma once
// A headless player, a registry filled with the kernel's classes and in-memory stand-ins for the
// storage, clock and host-bridge modules, and a capture of the engine log. Every static of the
// kernel is reset before and after each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/kernel/framework_reset.h"
#include "tests/kernel/interface_stubs.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/rt/class_builder.h"
#include "engine/rt/registry.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/message/message_common.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/register_kernel_types.h"
#include "tests/kernel/service_doubles.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/time/i_time_common.h"

namespace Zun::Testing {

/// Preferences kept across module lifetimes (a "run" ends with ModuleEntry::Shutdown).
inline std::map<std::string, std::string>& StoredPreferences() {
  // The map is a function-local static shared by every FakeLocalStorage, so a module built after a
  // shutdown finds what the earlier one stored.
  static std::map<std::string, std::string> values;
  return values;
}

class FakeLocalStorage : public ModuleAbstract, public ILocalStorageCommon {
 public:
  // Initialisation counts as ended from construction on, so nothing has to be ticked before the
  // fake is ready.
  FakeLocalStorage() { bInitEnd = true; }
  int iPriority() const override { return 3; }
  // Keeps the JSON text and not the object, so changing the object after the call does not change
  // what is stored.
  void SetObject(const std::string& sKey, const kiosa::rt::Value& oObj, bool) override {
    StoredPreferences()[sKey] = TString::ToJson(oObj);
  }
  void Remove(const std::string& sKey) override { StoredPreferences().erase(sKey); }

 protected:
  // A missing key yields the default turned into JSON, so the caller gets the same kind of text on
  // both paths and can parse it in one way.
  std::string GetObjectText(const std::string& sKey, const kiosa::rt::Value& oDefault, bool) override {
    auto it = StoredPreferences().find(sKey);
    return it != StoredPreferences().end() ? it->second : TString::ToJson(oDefault);
  }
};

class FakeTime : public ModuleAbstract, public StubTimeCommon {
 public:
  FakeTime() { bInitEnd = true; }
  void StartCaptureTimer(const std::string& key) override { timers.push_back(key); }
  // Pause and Resume write straight to the manager's flag, so a manager must exist before either
  // is called. The bool argument makes no difference here.
  void Pause(bool) override { zun::instance()->bPause = true; }
  void Resume(bool) override { zun::instance()->bPause = false; }
  std::vector<std::string> timers;
};

class FakePackage : public ModuleAbstract, public StubPackageCommon {
 public:
  FakePackage() { bInitEnd = true; }
  int iPriority() const override { return 999; }
  std::string GetSdkVer() override { return "1.0.0"; }
  std::string GetCurrentName() override { return "Demo"; }
  // Records the call as helper, slash, function and then each argument as JSON after a space:
  // helper "H", function "f" and arguments 1 and 2 give "H/f 1 2". The empty result tells the
  // caller that no reply came.
  std::optional<std::string> Post(const std::string& helper, const std::string& func,
                                  const std::vector<kiosa::rt::Value>& args) override {
    std::string line = helper + "/" + func;
    for (const auto& a : args) line += " " + TString::ToJson(a);
    posts.push_back(line);
    return std::nullopt;
  }
  void ExitGame() override { ++exits; }
  std::vector<std::string> posts;
  int exits = 0;
};

/// Stands in for the debug panel's capture: keeps what the hand-over delivers and, like the
/// panel, hangs an object "Debug" under the manager's object.
class FakeDebug : public ModuleAbstract, public IDebugModule {
 public:
  struct Record {
    std::string message;
    std::string stackTrace;
    kiosa::LogType type;
  };
  FakeDebug() {
    // Without a manager there is no parent to hang the object on, and canvas stays null.
    if (ZunManager* manager = zun::instance()) canvas = kiosa::SceneObject::create("Debug", &manager->gameObject());
    bInitEnd = true;
  }
  bool ActiveWindow() const override { return active; }
  void ActiveWindow(bool bActive) override { active = bActive; }
  void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                            kiosa::LogType kind) override {
    records.push_back({logMessage, stackTrace, kind});
  }
  std::vector<Record> records;
  kiosa::SceneObject* canvas = nullptr;
  bool active = false;
};

struct CapturedLine {
  kiosa::LogType type;
  std::string message;
  std::string stackTrace;
};

class KernelTest : public ::testing::Test {
 protected:
  // The order matters: the reset empties the registry before anything is added, the kernel types
  // go in before the classes that name them as bases, and the capture starts last, so records
  // written during registration are not in lines.
  void SetUp() override {
    ResetStatics();
    StoredPreferences().clear();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::registerTypes(r);
    registerKernelTypes(r);
    RegisterServices(r);
    r.add<FakeLocalStorage>("Zun.LocalStorageCommon").base<ModuleAbstract>().implements<ILocalStorageCommon>().constructible();
    r.add<FakeTime>("Zun.TimeCommon").base<ModuleAbstract>().implements<ITimeCommon>().constructible();
    r.add<FakePackage>("Zun.PackageCommon").base<ModuleAbstract>().implements<IPackageCommon>().constructible();
    r.add<FakeDebug>(kDebugModuleClass).base<ModuleAbstract>().implements<IDebugModule>().constructible();
    r.add<MessageCommon>("Zun.MessageCommon").base<ModuleAbstract>().constructible();
    // The listener holds a pointer to this fixture, so it must not be called after the fixture is
    // destroyed. Its parameter r is the log record and hides the registry of the same name.
    captureToken_ = kiosa::Log::addListener([this](const kiosa::LogRecord& r) {
      lines.push_back({r.type, r.message, r.stackTrace});
    });
  }

  // Runs before the fixture's members are destroyed, so the player and the captured lines still
  // exist while the framework shuts down.
  void TearDown() override { ResetStatics(); }

  /// The service modules: stand-ins here; the services' tests register the real ones.
  virtual void RegisterServices(kiosa::rt::Registry& r) {
    registerServiceDoubles(r);
  }

  // The framework goes down before the log and registry are forgotten, so that whatever it does on
  // its way out still finds both.
  static void ResetStatics() {
    ShutDownFramework();
    ForgetLogAndRegistry();
  }

  /// Lines whose text contains `part`.
  std::vector<CapturedLine> Lines(const std::string& part) const {
    std::vector<CapturedLine> out;
    for (const auto& l : lines)
      if (l.message.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  // Needs the exact text and the type, unlike Lines, which accepts any type and a part of the
  // text.
  bool Logged(kiosa::LogType type, const std::string& message) const {
    for (const auto& l : lines)
      if (l.type == type && l.message == message) return true;
    return false;
  }

  kiosa::Player player;
  std::vector<CapturedLine> lines;

 private:
  kiosa::LogListenerToken captureToken_ = 0;
};

}  // namespace Zun::Testing
