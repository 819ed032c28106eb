/*
 * Loads sound files from disk and checks both outcomes: a real asset yields an audible clip and
 * logs nothing, while a failure yields null and one log record with the clip's name and the
 * reason. The fixture collects log records for the length of each test.
 */
#include "engine/audio/clip_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"

namespace kiosa::audio {
namespace {

class ClipLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    token = Log::addListener([this](const LogRecord& r) { log.push_back(r); });
  }
  void TearDown() override { Log::removeListener(token); }
  std::vector<LogRecord> log;
  LogListenerToken token = 0;
};

TEST_F(ClipLoaderTest, TheCommittedButtonClickLoads) {
  const auto clip = loadClipFile(std::string(ZUN_ASSETS_DIR) + "/audio/ui/click.wav", "audio/ui/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "audio/ui/click");
  EXPECT_GT(clip->length(), 0.01);
  EXPECT_LT(clip->length(), 0.1);
  float peak = 0.0f;
  // Samples swing both ways around zero, so the peak is taken from absolute values; a silent clip
  // would fail the check below.
  for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.2f);
  EXPECT_TRUE(log.empty());
}

TEST_F(ClipLoaderTest, FailuresAreLoggedNamingTheClip) {
  EXPECT_EQ(loadClipFile("/nonexistent/x.wav", "audio/missing"), nullptr);
  // The process id keeps test runs going on at the same time from sharing, and deleting, one file.
  const auto bad = std::filesystem::temp_directory_path() / ("kiosa_audio_bad_" + std::to_string(::getpid()) + ".wav");
  // A valid RIFF/WAVE start whose size of 4 covers just the "WAVE" tag. The loader gets past the
  // signature and fails on the absent chunk.
  const char header[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the load below.
  std::ofstream(bad, std::ios::binary).write(header, sizeof header);
  EXPECT_EQ(loadClipFile(bad, "audio/bad"), nullptr);
  std::filesystem::remove(bad);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].type, LogType::Error);
  EXPECT_EQ(log[0].message, "audio clip \"audio/missing\": cannot open /nonexistent/x.wav");
  EXPECT_EQ(log[1].message, "audio clip \"audio/bad\": no \"fmt \" chunk");
}

}  // namespace
}  // namespace kiosa::audio
