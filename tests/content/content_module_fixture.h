#pragma once
// A headless player whose content store reads a throw-away content root holding a copy of the
// packaged table files, a registry with the kernel's and the content's classes, stand-ins for
// the storage, clock and host-bridge modules (the host's answer to "GetLanguage" is settable),
// and a capture of the engine log. Every static involved is reset around each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/config/config_common.h"
#include "content/config/register_config_types.h"
#include "content/language/language_common.h"
#include "content/language/register_language_types.h"
#include "kernel/settings/sdk_config.h"
#include "tests/engine/resources/content_dir.h"
#include "tests/kernel/kernel_fixture.h"

namespace Zun::Testing {

/// The host bridge: records every request; answers "GetLanguage" with HostLanguage().
class HostPackage : public ModuleAbstract, public IPackageCommon {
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
  ContentModuleTest() {
    ResetStatics();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    registerKernelTypes(r);
    registerServiceShellTypes(r);
    registerConfigTypes(r);
    registerLanguageTypes(r);
    r.add<FakeLocalStorage>("Zun.LocalStorageCommon").base<ModuleAbstract>().implements<ILocalStorageCommon>().constructible();
    r.add<FakeTime>("Zun.TimeCommon").base<ModuleAbstract>().implements<ITimeCommon>().constructible();
    r.add<HostPackage>("Zun.PackageCommon").base<ModuleAbstract>().implements<IPackageCommon>().constructible();
    content.mkdir("config/table");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "config/table", content.dir() / "config/table",
                          std::filesystem::copy_options::recursive);
    resources.setRoot(content.dir());
    captureToken_ = kiosa::Log::addListener([this](const kiosa::LogRecord& rec) { lines.push_back(rec); });
  }
  ~ContentModuleTest() override { ResetStatics(); }

  static void ResetStatics() {
    ModuleEntry::Shutdown();
    zun::Reset();
    ReferencePool::Reset();
    TAssembly::Clear();
    DevLogSwitch::Set(false);
    ZunManager::SetStartupRoutine(nullptr);
    LanguageCommon::OnLocalizeChange().Clear();
    SDKConfig::Clear();
    HostPackage::HostLanguage().reset();
    HostPackage::Requests().clear();
    StoredPreferences().clear();
    kiosa::Log::reset();
    kiosa::rt::resetRegistry();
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
