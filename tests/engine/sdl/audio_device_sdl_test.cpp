#include "engine/sdl/audio_device_sdl.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/mixer.h"

namespace kiosa {
namespace {

// SDL's "dummy" driver consumes audio at the real rate without any hardware.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioDeviceTest, CallbackPullsFromTheMixer) {
  Mixer mixer;
  const VoiceHandle v = mixer.createVoice();
  std::vector<float> samples(44100, 0.1f);
  mixer.setClip(v, AudioClip::fromPcm("long", samples, 1, 44100));
  mixer.play(v);
  SdlAudioDevice device;
  ASSERT_TRUE(device.open(mixer)) << SDL_GetError();
  // Waits (bounded) for the audio thread's first buffers; the check is that they came from us.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer.positionFrames(v) == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  device.close();
  EXPECT_GT(mixer.positionFrames(v), 0u);
  const size_t after = mixer.positionFrames(v);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(mixer.positionFrames(v), after) << "no pulls after close";
}

TEST_F(SdlAudioDeviceTest, OpenFailsCleanlyWithAnUnknownDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Mixer mixer;
  SdlAudioDevice device;
  EXPECT_FALSE(device.open(mixer));
  device.close();
}

}  // namespace
}  // namespace kiosa
