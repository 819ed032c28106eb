/*
 * Renders exact numbers of frames through a null device and checks the mixer sample by sample. A
 * test sets up voices, plays them and calls render, which pulls mixed stereo frames and appends
 * them to one recording; frame indices therefore count from the first render of the test, not from
 * the start of a clip. Finishes are noticed while rendering but reach handlers and the event list
 * only through dispatchEvents, so tests call that before checking completions. Constant clips make
 * sums easy to predict, and ramp clips make the playing position readable from a sample.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/null_audio_device.h"
#include "engine/core/object.h"

namespace kiosa {
namespace {

/// A clip of `frames` stereo frames holding `value` on both channels.
std::shared_ptr<const AudioClip> constantClip(const char* name, size_t frames, float value) {
  std::vector<float> s(frames * 2, value);
  return AudioClip::fromPcm(name, s, 2, 44100);
}

/// A mono ramp: frame i holds i / 100.
std::shared_ptr<const AudioClip> rampClip(size_t frames) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = float(i) / 100.0f;
  return AudioClip::fromPcm("ramp", s, 1, 44100);
}

class MixerTest : public ::testing::Test {
 protected:
  // The device must be attached before voices play, or their control events and samples are not
  // recorded.
  void SetUp() override { device.open(mixer); }

  // The voice comes back stopped; the caller decides when to play it.
  VoiceHandle voice(std::shared_ptr<const AudioClip> clip, AudioBus bus = AudioBus::Effects) {
    const VoiceHandle v = mixer.createVoice();
    mixer.setClip(v, std::move(clip));
    mixer.setBus(v, bus);
    return v;
  }
  /// The left sample of recorded frame `f`.
  float left(size_t f) const { return device.samples().at(2 * f); }
  // Samples are interleaved, left then right. Asking for a frame that was not rendered throws from
  // at() instead of reading past the end.
  float right(size_t f) const { return device.samples().at(2 * f + 1); }

  Mixer mixer;
  // Declared after the mixer so that it is destroyed first, while the mixer it is attached to
  // still exists.
  NullAudioDevice device;
};

TEST_F(MixerTest, OverlappingVoicesSum) {
  const VoiceHandle a = voice(constantClip("a", 100, 0.25f));
  const VoiceHandle b = voice(constantClip("b", 50, 0.5f));
  mixer.play(a);
  device.render(20);
  // Voice b starts at recorded frame 20 and lasts 50 frames, so both sound in frames 20 to 69,
  // giving 0.25 + 0.5. Voice a goes on alone up to frame 99.
  mixer.play(b);
  device.render(100);
  EXPECT_FLOAT_EQ(left(0), 0.25f);
  EXPECT_FLOAT_EQ(left(19), 0.25f);
  EXPECT_FLOAT_EQ(left(20), 0.75f);
  EXPECT_FLOAT_EQ(right(69), 0.75f);
  EXPECT_FLOAT_EQ(left(70), 0.25f);
  EXPECT_FLOAT_EQ(left(99), 0.25f);
  EXPECT_FLOAT_EQ(left(100), 0.0f);
  EXPECT_FALSE(mixer.isPlaying(a));
  EXPECT_FALSE(mixer.isPlaying(b));
}

TEST_F(MixerTest, SumsAreClampedBothWays) {
  mixer.play(voice(constantClip("p1", 10, 0.8f)));
  mixer.play(voice(constantClip("p2", 10, 0.8f)));
  device.render(10);
  // The positive clips ended with the first ten frames, so frame 10 holds just the negative pair:
  // -1.6, clamped to -1. Were they still playing, the sum would be 0.
  mixer.play(voice(constantClip("n1", 10, -0.8f)));
  mixer.play(voice(constantClip("n2", 10, -0.8f)));
  device.render(10);
  EXPECT_FLOAT_EQ(left(0), 1.0f);
  EXPECT_FLOAT_EQ(left(10), -1.0f);
}

TEST_F(MixerTest, LoopWrapsInsideOnePull) {
  const VoiceHandle v = voice(rampClip(10));
  mixer.setLoop(v, true);
  mixer.play(v);
  // Twenty-five frames of a ten-frame clip wrap twice within one render and stop at position 5;
  // recorded frame 23 is clip frame 3.
  device.render(25);
  EXPECT_FLOAT_EQ(left(9), 0.09f);
  EXPECT_FLOAT_EQ(left(10), 0.0f);
  EXPECT_FLOAT_EQ(left(23), 0.03f);
  EXPECT_TRUE(mixer.isPlaying(v));
  EXPECT_EQ(mixer.positionFrames(v), 5u);
  device.render(5);  // ends exactly on the clip's end: wraps to 0
  EXPECT_EQ(mixer.positionFrames(v), 0u);
  mixer.dispatchEvents();
  // Checked after dispatching, since a finish would not be listed earlier; wrapping does not count
  // as finishing.
  for (const AudioEvent& e : device.events()) EXPECT_NE(e.kind, AudioEventKind::Finish);
}

TEST_F(MixerTest, PauseKeepsThePositionAndResumeContinuesFromIt) {
  const VoiceHandle v = voice(rampClip(100));
  mixer.play(v);
  device.render(30);
  mixer.pause(v);
  EXPECT_TRUE(mixer.isPaused(v));
  EXPECT_FALSE(mixer.isPlaying(v));
  // Silence is recorded too: these 50 frames push the resumed clip frame 30 to recorded frame 80.
  device.render(50);
  EXPECT_EQ(mixer.positionFrames(v), 30u);
  EXPECT_FLOAT_EQ(left(40), 0.0f);
  mixer.resume(v);
  device.render(1);
  EXPECT_FLOAT_EQ(left(80), 0.30f);
  EXPECT_DOUBLE_EQ(mixer.position(v), 31.0 / 44100.0);
}

TEST_F(MixerTest, BusVolumeAndMuteScaleOnlyTheirBus) {
  const VoiceHandle fx = voice(constantClip("fx", 100, 0.5f), AudioBus::Effects);
  const VoiceHandle music = voice(constantClip("music", 100, 0.5f), AudioBus::Music);
  mixer.setVolume(music, 0.5f);
  mixer.play(fx);
  mixer.play(music);
  mixer.setBusVolume(AudioBus::Music, 0.5f);
  device.render(10);
  // Clip, voice and bus gains multiply for the music, 0.5 * 0.5 * 0.5 = 0.125, and add to the 0.5
  // of the effects voice.
  EXPECT_FLOAT_EQ(left(0), 0.5f + 0.125f);
  mixer.setBusMute(AudioBus::Effects, true);
  device.render(10);
  EXPECT_FLOAT_EQ(left(10), 0.125f);
  EXPECT_EQ(mixer.positionFrames(fx), 20u) << "a muted bus keeps its voices advancing";
  mixer.setBusMute(AudioBus::Effects, false);
  mixer.setMute(music, true);
  device.render(10);
  EXPECT_FLOAT_EQ(left(20), 0.5f);
  EXPECT_EQ(mixer.positionFrames(music), 30u);
}

TEST_F(MixerTest, GainsAreClampedToTheUnitRange) {
  const VoiceHandle v = voice(constantClip("v", 10, 0.5f));
  mixer.setVolume(v, 3.0f);
  EXPECT_EQ(mixer.volume(v), 1.0f);
  // NaN fails every comparison and could slip through an ordinary clamp, so it has to be turned
  // into silence explicitly.
  mixer.setVolume(v, std::nanf(""));
  EXPECT_EQ(mixer.volume(v), 0.0f);
  mixer.setBusVolume(AudioBus::Music, -1.0f);
  EXPECT_EQ(mixer.busVolume(AudioBus::Music), 0.0f);
}

class CompletionTest : public MixerTest {
 protected:
  void SetUp() override {
    // Opens the device first, so that everything the voice does later is recorded.
    MixerTest::SetUp();
    v = voice(constantClip("once", 100, 0.1f));
    mixer.setFinishHandler(v, [this] { ++finishes; });
  }
  int finishEvents() const {
    int n = 0;
    for (const AudioEvent& e : device.events()) n += e.kind == AudioEventKind::Finish;
    return n;
  }
  VoiceHandle v;
  int finishes = 0;
};

TEST_F(CompletionTest, ResumingAPlayingVoiceAddsNoSecondCompletion) {
  mixer.play(v);
  device.render(10);
  mixer.resume(v);
  mixer.resume(v);
  device.render(200);
  mixer.dispatchEvents();
  // The second dispatch shows that a finish is consumed by the first one and not delivered again.
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(finishEvents(), 1);
  EXPECT_EQ(device.events().size(), 2u) << "play and finish only, no resume";
}

TEST_F(CompletionTest, PauseAndResumeCompleteOnce) {
  mixer.play(v);
  device.render(50);
  mixer.pause(v);
  mixer.pause(v);
  device.render(200);
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 0);
  mixer.resume(v);
  // Ninety-nine of the 100 frames are now played, so the voice must not have finished; the single
  // frame rendered later ends it.
  device.render(49);
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 0);
  device.render(1);
  EXPECT_EQ(finishes, 0) << "finishes reach the main thread through dispatchEvents only";
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 1);
}

TEST_F(CompletionTest, StoppedAndRestartedPlaysDoNotComplete) {
  mixer.play(v);
  device.render(50);
  mixer.stop(v);
  device.render(200);
  mixer.play(v);
  device.render(60);
  // Playing again rewinds to frame 0. Without the rewind, 60 + 60 frames would pass the clip's end
  // and give a finish too early; with it, the last 40 frames below complete exactly 100.
  mixer.play(v);  // restart before the end
  device.render(60);
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 0);
  device.render(40);
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 1);
}

TEST_F(CompletionTest, AHandlerMayReleaseItsVoiceAndOthers) {
  const VoiceHandle other = voice(constantClip("other", 100, 0.1f));
  mixer.setFinishHandler(v, [&] {
    ++finishes;
    // Both voices end in the same render, so both finishes are waiting when the first handler
    // runs. Releasing the other voice must cancel its waiting finish, whichever goes first, which
    // is why one finish and one live voice remain.
    mixer.releaseVoice(other);
  });
  mixer.setFinishHandler(other, [&] {
    ++finishes;
    mixer.releaseVoice(v);
  });
  mixer.play(v);
  mixer.play(other);
  device.render(100);
  mixer.dispatchEvents();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(mixer.liveVoiceCount(), 1u);
}

TEST_F(MixerTest, DeviceRecordsControlEventsWithClipAndBus) {
  const VoiceHandle v = voice(constantClip("song", 100, 0.1f), AudioBus::Music);
  mixer.play(v);
  mixer.pause(v);
  mixer.resume(v);
  mixer.stop(v);
  mixer.stop(v);  // already stopped: no event
  ASSERT_EQ(device.events().size(), 4u);
  mixer.play(v);
  // Changing the clip of a playing voice stops it. With the play above that makes six events, and
  // the stop carries the name of the clip that was playing, not of the new one.
  mixer.setClip(v, constantClip("other", 10, 0.1f));
  ASSERT_EQ(device.events().size(), 6u);
  EXPECT_EQ(device.events()[5].kind, AudioEventKind::Stop);
  EXPECT_EQ(device.events()[5].clip, "song");
  EXPECT_FALSE(mixer.isPlaying(v));
  const AudioEventKind kinds[] = {AudioEventKind::Play, AudioEventKind::Pause,
                                  AudioEventKind::Resume, AudioEventKind::Stop};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(device.events()[i].kind, kinds[i]);
    EXPECT_EQ(device.events()[i].clip, "song");
    EXPECT_EQ(device.events()[i].bus, AudioBus::Music);
    EXPECT_EQ(device.events()[i].voice, v);
  }
}

TEST_F(MixerTest, PlayWithoutAClipDoesNothing) {
  const VoiceHandle v = mixer.createVoice();
  mixer.play(v);
  EXPECT_FALSE(mixer.isPlaying(v));
  EXPECT_TRUE(device.events().empty());
}

TEST_F(MixerTest, ReleasedVoiceHandlesThrowAndSlotsAreReused) {
  const VoiceHandle v = voice(constantClip("v", 10, 0.1f));
  mixer.releaseVoice(v);
  EXPECT_FALSE(mixer.isAlive(v));
  EXPECT_THROW(mixer.play(v), DestroyedObjectError);
  EXPECT_THROW((void)mixer.position(v), DestroyedObjectError);
  const VoiceHandle again = mixer.createVoice();
  // The slot is reused, yet the old handle must not reach its new owner: the handles compare
  // unequal and releasing through the old one throws, leaving the new voice alive.
  EXPECT_EQ(again.index, v.index);
  EXPECT_NE(again, v);
  EXPECT_THROW(mixer.releaseVoice(v), DestroyedObjectError);
  EXPECT_TRUE(mixer.isAlive(again));
}

TEST_F(MixerTest, AdvancingTheDevicePullsRealTimeAndCarriesFractions) {
  const VoiceHandle v = voice(constantClip("long", 44100, 0.1f));
  mixer.play(v);
  device.advance(0.25);
  EXPECT_DOUBLE_EQ(mixer.position(v), 0.25);
  // Each call is worth less than one frame, so dropping the remainder would render nothing at all.
  // Carried over, 100 * 0.441 = 44.1 gives 44 more frames.
  for (int i = 0; i < 100; ++i) device.advance(1e-5);  // 0.441 frames each
  EXPECT_EQ(device.framesRendered(), 11025u + 44u);
  // Negative and NaN times must leave the frame count as it was.
  device.advance(-1.0);
  device.advance(std::nan(""));
  EXPECT_EQ(device.framesRendered(), 11025u + 44u);
}

TEST_F(MixerTest, SetPositionIsClampedToTheClip) {
  const VoiceHandle v = voice(constantClip("v", 100, 0.1f));
  mixer.setPosition(v, 1.0);
  // The limit is the last frame, 99, and not the length of 100, so the position always names a
  // frame that exists.
  EXPECT_EQ(mixer.positionFrames(v), 99u);
  mixer.setPosition(v, -3.0);
  EXPECT_EQ(mixer.positionFrames(v), 0u);
  mixer.setPosition(v, 50.0 / 44100.0);
  EXPECT_EQ(mixer.positionFrames(v), 50u);
}

// A device that discards its samples only advances the voices: each play must still move, wrap
// and finish on the same frames as one that hears them.
TEST(NullAudioDevice, DiscardingTheSamplesKeepsEveryVoicesTiming) {
  // The field pulls lists how many frames each successive render asks for. With a looping clip of
  // 70 frames and pulls of 50, the positions are 50, 30 and 10.
  struct Case {
    const char* what;
    size_t clipFrames;
    bool loop;
    bool muted;
    std::vector<size_t> pulls;
  };
  const Case cases[] = {
      {"ends inside a pull", 100, false, false, {30, 30, 30, 30}},
      {"ends exactly on a pull", 60, false, false, {20, 40, 10}},
      {"loops across pulls", 70, true, false, {50, 50, 50}},
      {"longer than one chunk", 3000, false, false, {2500, 2500}},
      {"muted keeps playing", 80, false, true, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer heard, discarded;
    // The flag decides whether samples are kept; the silent device should differ from the
    // recording one in nothing else.
    NullAudioDevice recording(true), silent(false);
    recording.open(heard);
    silent.open(discarded);
    int finishes[2] = {0, 0};
    VoiceHandle voices[2];
    Mixer* mixers[2] = {&heard, &discarded};
    for (int m = 0; m < 2; ++m) {
      voices[m] = mixers[m]->createVoice();
      mixers[m]->setClip(voices[m], constantClip("v", c.clipFrames, 0.2f));
      mixers[m]->setLoop(voices[m], c.loop);
      mixers[m]->setMute(voices[m], c.muted);
      // The index m is captured by value because the loop changes it, while the counters are
      // captured by reference so that the test sees the increments.
      mixers[m]->setFinishHandler(voices[m], [&finishes, m] { ++finishes[m]; });
      mixers[m]->play(voices[m]);
    }
    for (size_t pull : c.pulls) {
      recording.render(pull);
      silent.render(pull);
      // Both mixers are dispatched after every pull, so a finish that comes one pull early or late
      // shows up at once and not merely in the final count.
      heard.dispatchEvents();
      discarded.dispatchEvents();
      EXPECT_EQ(discarded.positionFrames(voices[1]), heard.positionFrames(voices[0]));
      EXPECT_EQ(discarded.isPlaying(voices[1]), heard.isPlaying(voices[0]));
      EXPECT_EQ(finishes[1], finishes[0]);
    }
    EXPECT_EQ(silent.framesRendered(), recording.framesRendered());
    EXPECT_TRUE(silent.samples().empty());
  }
}

TEST(NullAudioDevice, ClosingDetachesFromTheMixer) {
  Mixer mixer;
  {
    // The inner scope destroys the device while the mixer lives on. Nothing calls close here, so
    // the destructor itself has to detach it.
    NullAudioDevice device;
    device.open(mixer);
  }
  const VoiceHandle v = mixer.createVoice();
  mixer.setClip(v, constantClip("v", 10, 0.1f));
  mixer.play(v);  // must not reach the destroyed device
  EXPECT_TRUE(mixer.isPlaying(v));
}

}  // namespace
}  // namespace kiosa
