#pragma once
// A headless player whose content store and settings read a throw-away content root holding a
// copy of the packaged configuration (settings and table files), a registry with the engine's, kernel's and content's classes, stand-ins
// for the storage, clock and host-bridge modules (the host's answer to "GetLanguage" is settable),
// and a capture of the engine log. Every static involved is reset around each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/kernel/framework_reset.h"
#include "tests/kernel/interface_stubs.h"
#include "content/content_statics.h"
#include "content/config/config_common.h"
#include "content/config/register_config_types.h"
#include "content/language/language_common.h"
#include "content/language/register_language_types.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/rt/class_builder.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "engine/platform/preferences.h"
#include "engine/platform/time_zone.h"
#include "kernel/package/engine_api.h"
#include "kernel/package/i_package_common.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/register_kernel_types.h"
#include "tests/kernel/service_doubles.h"
#include "kernel/register_runtime_types.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/settings/settings_source.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/storage/local_storage_common.h"
#include "kernel/time/i_time_common.h"
#include "kernel/time/time_common.h"
#include "tests/engine/resources/content_dir.h"

namespace Zun::Testing {

/// Storage that keeps nothing (the modules here store no data).
class StorageStub : public ModuleAbstract, public ILocalStorageCommon {
 public:
  StorageStub() { bInitEnd = true; }
  int iPriority() const override { return 3; }
  void SetObject(const std::string&, const kiosa::rt::Value&, bool) override {}
  void Remove(const std::string&) override {}

 protected:
  std::string GetObjectText(const std::string&, const kiosa::rt::Value&, bool) override { return ""; }
};

class ClockStub : public ModuleAbstract, public StubTimeCommon {
 public:
  ClockStub() { bInitEnd = true; }
  void StartCaptureTimer(const std::string&) override {}
  void Pause(bool) override {}
  void Resume(bool) override {}
};

/// The host bridge: records every request; answers "GetLanguage" with HostLanguage().
class HostPackage : public ModuleAbstract, public StubPackageCommon {
 public:
  static std::optional<std::string>& HostLanguage() {
    static std::optional<std::string> answer;
    return answer;
  }
  static std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
  }

  HostPackage() { bInitEnd = true; }
  int iPriority() const override { return 999; }
  std::string GetSdkVer() override { return "1.0.0"; }
  std::string GetCurrentName() override { return "Demo"; }
  std::optional<std::string> Post(const std::string& helper, const std::string& func,
                                  const std::vector<kiosa::rt::Value>&) override {
    Requests().push_back(helper + "/" + func);
    return func == "GetLanguage" ? HostLanguage() : std::nullopt;
  }
  void ExitGame() override {}
};

class ContentModuleTest : public ::testing::Test {
 protected:
  /// The storage, clock and host-bridge modules: stand-ins, or the kernel's own (the host bridge
  /// then talks to whatever host the test installs).
  enum class Services { Stubs, Kernel };

  explicit ContentModuleTest(Services services = Services::Stubs) {
    ResetStatics();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::registerTypes(r);
    registerKernelTypes(r);
    registerServiceDoubles(r);
    registerKernelToolTypes(r);
    registerConfigTypes(r);
    registerLanguageTypes(r);
    if (services == Services::Kernel) {
      registerRuntimeTypes(r);
      LocalStorageCommon::SetPreferences(std::make_shared<kiosa::MemoryPreferences>());
      TimeCommon::SetTimeZone(kiosa::TimeZone::fixed(0));
    } else {
      r.add<StorageStub>("Zun.LocalStorageCommon").base<ModuleAbstract>().implements<ILocalStorageCommon>().constructible();
      r.add<ClockStub>("Zun.TimeCommon").base<ModuleAbstract>().implements<ITimeCommon>().constructible();
      r.add<HostPackage>("Zun.PackageCommon").base<ModuleAbstract>().implements<IPackageCommon>().constructible();
    }
    content.mkdir("config");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "config", content.dir() / "config",
                          std::filesystem::copy_options::recursive);
    resources.setRoot(content.dir());
    SettingsSource::SetAssetsRoot(content.dir().string());
    captureToken_ = kiosa::Log::addListener([this](const kiosa::LogRecord& rec) { lines.push_back(rec); });
  }
  ~ContentModuleTest() override { ResetStatics(); }

  static void ResetStatics() {
    ShutDownFramework();
    ResetContentStatics();
    SDKConfig::Clear();
    SettingsSource::Reset();
    EngineAPI::Reset();
    LocalStorageCommon::SetPreferences(nullptr);
    TimeCommon::SetTimeZone(std::nullopt);
    HostPackage::HostLanguage().reset();
    HostPackage::Requests().clear();
    ForgetLogAndRegistry();
  }

  void WriteTable(const std::string& name, std::string_view text) { content.write("config/table/" + name + ".json", text); }
  void Frames(int n = 1) { player.run(n, 1.0f / 60); }

  /// The configuration module with its tables loaded (one frame).
  ConfigCommon& LoadedConfig() {
    ConfigCommon* config = ModuleEntry::GetModuleInternal<ConfigCommon>();
    Frames();
    EXPECT_TRUE(config->bInitEnd) << config->sLoadError();
    return *config;
  }

  std::vector<std::string> Messages(kiosa::LogType type) const {
    std::vector<std::string> out;
    for (const kiosa::LogRecord& l : lines)
      if (l.type == type) out.push_back(l.message);
    return out;
  }
  size_t CountContaining(std::string_view part) const {
    size_t n = 0;
    for (const kiosa::LogRecord& l : lines) n += l.message.find(part) != std::string::npos;
    return n;
  }

  kiosa::test::ContentDir content;
  kiosa::Player player;
  kiosa::Resources& resources = player.system<kiosa::Resources>();
  std::vector<kiosa::LogRecord> lines;

 private:
  kiosa::LogListenerToken captureToken_ = 0;
};

}  // namespace Zun::Testing
