#pragma once
// The content fixture (framework started, load module ready) plus the configuration module with
// table files of the test's own, and the audio and sprite modules' classes. Clips are written as
// WAV files and may be put into their rows up front, so that plays start inside the call.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/audio/audio_common.h"
#include "content/audio/audio_node.h"
#include "content/audio/register_audio_types.h"
#include "content/config/config_common.h"
#include "content/config/register_config_types.h"
#include "content/image/image_common.h"
#include "content/image/register_image_types.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/wav_writer.h"
#include "engine/ui/register_types.h"
#include "kernel/settings/sdk_config.h"
#include "tests/content/content_fixture.h"

namespace Zun::Testing {

class MediaTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::ui::registerTypes(r);
    registerConfigTypes(r);
    registerAudioTypes(r);
    registerImageTypes(r);
    content.mkdir("config/table");
    std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / "config/table", content.dir() / "config/table",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    player.system<kiosa::AudioSystem>().nullDevice()->setRecording(true);
  }
  void TearDown() override {
    ContentTest::TearDown();
    SDKConfig::Clear();
  }

  void WriteTable(const std::string& file, const std::string& json) { content.write("config/table/" + file + ".json", json); }
  /// A silent mono WAV of that length at 8 kHz.
  void WriteClip(const std::string& path, double seconds) {
    const std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.0f);
    const std::vector<uint8_t> bytes = kiosa::audio::encodeWav16(samples, 1, 8000);
    content.write(path + ".wav", std::string(bytes.begin(), bytes.end()));
  }

  /// Starts the framework and the configuration module; start-up is then marked complete.
  void StartWithTables() {
    StartLoading();
    ConfigCommon* config = ModuleEntry::GetModuleInternal<ConfigCommon>();
    for (int i = 0; i < 3 && !config->bInitEnd; ++i) Frames();
    ASSERT_TRUE(config->bInitEnd) << config->sLoadError();
    zun::SetbInitComplete(true);
  }

  int CountLines(kiosa::LogType type, const std::string& message) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const CapturedLine& l) { return l.type == type && l.message == message; }));
  }
};

}  // namespace Zun::Testing
