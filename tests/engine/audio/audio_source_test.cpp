/*
 * Drives an audio source through whole player frames and observes it from three sides: its own
 * state, the samples and events kept by the null device, and the log. The fixture prepares a
 * speaker with a clip of a tenth of a second and counts finishes. Finish handlers run during
 * player steps, so each test steps past the clip's end before it checks the count. The last test
 * stands apart and swaps the output device of its own player.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa {
namespace {

std::shared_ptr<const AudioClip> clipOfSeconds(const char* name, double seconds, float value = 0.25f) {
  // The clip is mono, so samples equal frames; a fraction of a frame is cut off.
  std::vector<float> s(size_t(seconds * 44100), value);
  return AudioClip::fromPcm(name, s, 1, 44100);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without recording the null device keeps no samples, and the mixed output could not be
    // checked.
    audio.nullDevice()->setRecording(true);
    logToken = Log::addListener([this](const LogRecord& r) { log.push_back(r); });
    source = SceneObject::create("speaker")->addComponent<AudioSource>();
    source->setClip(clipOfSeconds("beep", 0.1));
    source->setOnFinished([this] { ++finishes; });
  }
  // The listener captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { Log::removeListener(logToken); }

  // Must stay declared before audio, which is initialised from it.
  Player player;
  AudioSystem& audio = player.system<AudioSystem>();
  std::vector<LogRecord> log;
  LogListenerToken logToken = 0;
  AudioSource* source = nullptr;
  int finishes = 0;
};

TEST_F(AudioSourceTest, PositionAdvancesInRealTimeWhateverTheTimeScale) {
  player.setTimeScale(0.0f);
  source->play();
  player.step(0.05f);
  EXPECT_NEAR(source->time(), 0.05, 1.0 / 44100);
  EXPECT_TRUE(source->isPlaying());
  // Another 0.06 s brings the total to 0.11 s, just past the 0.1 s clip. After the finish the
  // source's time reads 0 again, not the clip's length.
  player.run(3, 0.02f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, UnpausingAPlayingSourceGivesOneFinish) {
  source->play();
  player.step(0.02f);
  source->unPause();
  player.step(0.02f);
  source->unPause();
  player.run(10, 0.02f);
  EXPECT_EQ(finishes, 1);
}

TEST_F(AudioSourceTest, PausedSourceKeepsItsTimeAcrossFrames) {
  source->play();
  player.step(0.03f);
  source->pause();
  const double at = source->time();
  // This is 0.4 s, four times the clip's length, so a source that kept running while paused would
  // have finished.
  player.run(20, 0.02f);
  EXPECT_EQ(source->time(), at);
  EXPECT_EQ(finishes, 0);
  source->unPause();
  player.run(10, 0.02f);
  EXPECT_EQ(finishes, 1);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayAndDisablingStops) {
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().type, LogType::Warning);
  EXPECT_NE(log.back().message.find("\"speaker\""), std::string::npos) << log.back().message;
  // Enabling a source starts it when play-on-awake is set, so the flag is cleared first to show
  // that enabling alone does not resume the stopped sound.
  source->setPlayOnAwake(false);
  source->setEnabled(true);
  EXPECT_FALSE(source->isPlaying());
  source->setPlayOnAwake(true);
  source->setEnabled(false);
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettingsReachTheMixedOutput) {
  source->setVolume(0.5f);
  source->setBus(AudioBus::Music);
  audio.mixer().setBusVolume(AudioBus::Music, 0.5f);
  source->play();
  player.step(0.01f);
  const auto& samples = audio.nullDevice()->samples();
  ASSERT_FALSE(samples.empty());
  // Source volume and bus volume multiply: 0.25 * 0.5 * 0.5 = 0.0625.
  EXPECT_FLOAT_EQ(samples[0], 0.25f * 0.5f * 0.5f);
  ASSERT_EQ(audio.nullDevice()->events().size(), 1u);
  EXPECT_EQ(audio.nullDevice()->events()[0].clip, "beep");
}

TEST_F(AudioSourceTest, AThrowingFinishHandlerIsLoggedAndTheFrameGoesOn) {
  source->setOnFinished([] { throw std::runtime_error("boom"); });
  source->play();
  player.run(10, 0.02f);
  bool logged = false;
  for (const LogRecord& r : log) logged |= r.type == LogType::Exception;
  EXPECT_TRUE(logged);
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesTheVoiceEvenFromItsFinishHandler) {
  // The source holds its voice from creation on, before anything plays.
  EXPECT_EQ(audio.mixer().liveVoiceCount(), 1u);
  // The source is destroyed while its own finish handler is running, so the code that calls the
  // handler must not rely on the source afterwards.
  source->setOnFinished([this] { destroy(&source->gameObject()); });
  source->play();
  player.run(10, 0.02f);
  EXPECT_EQ(audio.mixer().liveVoiceCount(), 0u);
}

TEST(AudioSystem, AFailedDeviceFallsBackToTheNullDevice) {
  struct Broken : AudioDevice {
    bool open(Mixer&) override { return false; }
    void close() override {}
    std::string_view name() const override { return "broken"; }
  };
  Player player;
  AudioSystem& audio = player.system<AudioSystem>();
  std::vector<LogRecord> log;
  const auto token = Log::addListener([&](const LogRecord& r) { log.push_back(r); });
  EXPECT_FALSE(audio.setDevice(std::make_unique<Broken>()));
  // Removed before the assertions, because a failing ASSERT returns at once and would leave a
  // listener that refers to the dead local log.
  Log::removeListener(token);
  ASSERT_NE(audio.nullDevice(), nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, "kiosa : audio device \"broken\" did not open; sound goes to the null device");
}

}  // namespace
}  // namespace kiosa
