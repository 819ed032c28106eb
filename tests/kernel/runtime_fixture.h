#pragma once
// A headless player with the kernel's real runtime services (dispatcher, storage, host bridge,
// clock, messages) registered, a memory preferences store kept across simulated restarts, a wall
// clock and time zone under the test's control, and an optional fake host. Every static is reset
// before and after each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/kernel/framework_reset.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/platform/fake_host.h"
#include "engine/platform/preferences.h"
#include "engine/platform/time_zone.h"
#include "engine/rt/registry.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/engine_api.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/register_kernel_types.h"
#include "tests/kernel/service_doubles.h"
#include "kernel/register_runtime_types.h"
#include "kernel/storage/local_storage_common.h"
#include "kernel/time/local_date_time.h"
#include "kernel/time/time_common.h"

namespace Zun::Testing {

/// Epoch seconds of a UTC date and time.
inline int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return *LocalDateTime::DayNumberOf(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatics();
    prefs = std::make_shared<kiosa::MemoryPreferences>();
    LocalStorageCommon::SetPreferences(prefs);
    TimeCommon::SetTimeZone(kiosa::TimeZone::fixed(0));
    player.wallClock().nowMs = [this] { return nowMs; };
    player.application().productName = "Demo";
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::registerTypes(r);
    registerKernelTypes(r);
    registerKernelToolTypes(r);
    RegisterServices(r);
    registerRuntimeTypes(r);
    captureToken_ = kiosa::Log::addListener([this](const kiosa::LogRecord& rec) { lines.push_back(rec); });
  }

  void TearDown() override {
    ResetStatics();
    LocalStorageCommon::SetPreferences(nullptr);
    TimeCommon::SetTimeZone(std::nullopt);
  }

  /// The service modules: stand-ins here; the services' tests register the real ones.
  virtual void RegisterServices(kiosa::rt::Registry& r) {
    registerServiceDoubles(r);
  }

  static void ResetStatics() {
    ShutDownFramework();
    EngineAPI::Reset();
    SDKConfig::Clear();
    ForgetLogAndRegistry();
  }

  /// Device mode: the fake host answers; call before the first module is made.
  kiosa::FakeHost& UseFakeHost() {
    player.application().isEditor = false;
    return kiosa::FakeHost::install(player);
  }
  /// Starts the framework (the manager and the modules its start requests).
  ZunManager& StartFramework() {
    zun::Init(nullptr);
    return *zun::instance();
  }
  /// A restart: every module shut down, the stored preferences kept.
  void Restart() { ModuleEntry::Shutdown(); }

  void SetNow(int64_t utcSeconds) { nowMs = utcSeconds * 1000; }
  void Step(float seconds = 0.1f) { player.step(seconds); }

  bool Logged(kiosa::LogType type, const std::string& part) const {
    for (const auto& l : lines)
      if (l.type == type && l.message.find(part) != std::string::npos) return true;
    return false;
  }
  int Count(kiosa::LogType type) const {
    int n = 0;
    for (const auto& l : lines) n += l.type == type;
    return n;
  }

  kiosa::Player player;
  std::shared_ptr<kiosa::MemoryPreferences> prefs;
  int64_t nowMs = Utc(2024, 3, 6, 12) * 1000;  // a Wednesday, noon
  std::vector<kiosa::LogRecord> lines;

 private:
  kiosa::LogListenerToken captureToken_ = 0;
};

}  // namespace Zun::Testing
