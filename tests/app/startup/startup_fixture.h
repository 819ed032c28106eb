#pragma once
// The framework started as the executable starts it, with the real modules of every layer that
// exists: a headless player reading the packaged content, a memory preferences store, a fixed
// clock and zone, and (in device mode) the fake host. The Dev lines are on, so that the start-up
// timer lines can be read; every log record is kept with the frame it was written in. Every
// static involved is reset before and after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/kernel/framework_reset.h"
#include "app/startup/framework_types.h"
#include "app/startup/startup_sequence.h"
#include "content/content_statics.h"
#include "content/audio/audio_node.h"
#include "content/config/i_config_common.h"
#include "content/language/language_common.h"
#include "content/load/i_load_common.h"
#include "content/load/load_common_agent.h"
#include "content/load/load_tasks.h"
#include "content/scene/i_scene_common.h"
#include "content/scene/scene_input_fix.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/platform/fake_host.h"
#include "engine/platform/preferences.h"
#include "engine/platform/time_zone.h"
#include "engine/resources/resources.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/registry.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/engine_api.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/settings/ad_key_config.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/settings/settings_source.h"
#include "kernel/settings/topon_ad_config.h"
#include "kernel/storage/local_storage_common.h"
#include "kernel/time/time_common.h"
#include "ui/facade/ui_statics.h"

namespace Zun::Testing {

struct FrameLine {
  int64_t frame;
  kiosa::LogType type;
  std::string message;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatics();
    LocalStorageCommon::SetPreferences(std::make_shared<kiosa::MemoryPreferences>());
    TimeCommon::SetTimeZone(kiosa::TimeZone::fixed(0));
    player.wallClock().nowMs = [this] { return nowMs; };
    player.application().productName = "Demo";
    registerFrameworkTypesWithoutWindows(kiosa::rt::registry());
    player.system<kiosa::Resources>().setRoot(ZUN_ASSETS_DIR);
    SettingsSource::SetLoader([](std::string_view path) { return PackagedSettings(path); });
    StartupSequence::Install();
    token_ = kiosa::Log::addListener([this](const kiosa::LogRecord& r) {
      lines.push_back({player.time().frameCount, r.type, r.message});
    });
  }
  void TearDown() override {
    ResetStatics();
    LocalStorageCommon::SetPreferences(nullptr);
    TimeCommon::SetTimeZone(std::nullopt);
  }

  static void ResetStatics() {
    ShutDownFramework();
    StartupSequence::Reset();
    EngineAPI::Reset();
    ResetContentStatics();
    SDKConfig::Clear();
    AdKeyConfig::Clear();
    ToponAdConfig::Clear();
    SettingsSource::Reset();
    ResetUiStatics();
    ForgetLogAndRegistry();
    kiosa::resetTransformKinds();
  }

  /// The packaged settings asset, with the Dev lines switched on in SDKConfig.
  static std::optional<std::string> PackagedSettings(std::string_view assetPath) {
    std::ifstream in(std::filesystem::path(ZUN_ASSETS_DIR) / (std::string(assetPath) + ".json"));
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (assetPath == "config/SDKConfig") {
      const size_t at = text.find("\"bDevMode\": false");
      if (at != std::string::npos) text.replace(at, 17, "\"bDevMode\": true");
    }
    return text;
  }

  /// Device mode: the fake host answers the bridge; call before Init.
  kiosa::FakeHost& UseFakeHost() {
    player.application().isEditor = false;
    return kiosa::FakeHost::install(player);
  }

  void Frame() {
    nowMs += 16;
    player.step(1.0f / 60);
  }
  /// Steps frames until start-up has finished (at most `limit`); the frames stepped.
  int RunToEnd(int limit = 20) {
    int n = 0;
    while (StartupSequence::Step() != StartupSequence::kFinished && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }

  /// The frame of the first line that contains `part`; -1 when there is none.
  int64_t FrameOf(const std::string& part) const {
    for (const FrameLine& l : lines)
      if (l.message.find(part) != std::string::npos) return l.frame;
    return -1;
  }
  std::vector<int64_t> FramesOf(const std::string& part) const {
    std::vector<int64_t> out;
    for (const FrameLine& l : lines)
      if (l.message.find(part) != std::string::npos) out.push_back(l.frame);
    return out;
  }
  std::vector<std::string> Containing(const std::string& part) const {
    std::vector<std::string> out;
    for (const FrameLine& l : lines)
      if (l.message.find(part) != std::string::npos) out.push_back(l.message);
    return out;
  }
  template <class I>
  static I* FindLive() {
    for (const auto& m : ModuleEntry::Modules())
      if (auto* found = dynamic_cast<I*>(m.get())) return found;
    return nullptr;
  }
  std::vector<std::string> ModuleNames() const {
    std::vector<std::string> out;
    for (const auto& m : ModuleEntry::Modules()) out.push_back(m->sModuleName());
    return out;
  }

  kiosa::Player player;
  int64_t nowMs = 1'709'726'400'000;  // 2024-03-06 12:00 UTC
  std::vector<FrameLine> lines;

 private:
  kiosa::LogListenerToken token_ = 0;
};

}  // namespace Zun::Testing
