// A streamed clip plays the very samples of the same file decoded whole, whatever the pulls, seeks
// and loops, at the mixer rate and resampled.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/ogg_decoder.h"

namespace kiosa::audio {
namespace {

std::vector<uint8_t> readData(const std::string& file) {
  std::ifstream in(std::string(ZUN_SOURCE_DIR) + "/tests/engine/audio/data/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Pair {
  std::shared_ptr<const AudioClip> decoded, streamed;
};

Pair both(const std::string& file) {
  const std::vector<uint8_t> bytes = readData(file);
  EXPECT_FALSE(bytes.empty()) << file;
  const ClipDecodeResult decoded = decodeOgg(bytes, file, OggPlay::Decoded);
  const ClipDecodeResult streamed = decodeOgg(bytes, file, OggPlay::Streamed);
  EXPECT_TRUE(decoded) << decoded.error;
  EXPECT_TRUE(streamed) << streamed.error;
  return {decoded.clip, streamed.clip};
}

/// Plays `clip` on a fresh mixer: `pulls` frames at a time, moving to `seekTo` seconds after the
/// first pull when it is not negative.
std::vector<float> play(const std::shared_ptr<const AudioClip>& clip, size_t total, size_t pull, bool loop,
                        double seekTo = -1) {
  Mixer mixer;
  const VoiceHandle v = mixer.createVoice();
  mixer.setClip(v, clip);
  mixer.setLoop(v, loop);
  mixer.setVolume(v, 0.5f);
  mixer.play(v);
  std::vector<float> out(2 * total);
  for (size_t at = 0; at < total; at += pull) {
    mixer.mix(out.data() + 2 * at, std::min(pull, total - at));
    if (at == 0 && seekTo >= 0) mixer.setPosition(v, seekTo);
  }
  return out;
}

struct StreamCase {
  const char* file;
  size_t pull;
  bool loop;
  double seekTo;
  friend void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.file << " pulls of " << c.pull << (c.loop ? " looping" : "") << " seek " << c.seekTo;
  }
};

class ClipStreamMatches : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ClipStreamMatches, TheDecodedClip) {
  const StreamCase& c = GetParam();
  const Pair clips = both(c.file);
  ASSERT_TRUE(clips.decoded && clips.streamed);
  EXPECT_TRUE(clips.streamed->isStreamed());
  EXPECT_TRUE(clips.streamed->samples().empty()) << "a streamed clip holds no decoded samples";
  ASSERT_EQ(clips.streamed->frames(), clips.decoded->frames());
  const size_t total = clips.decoded->frames() * 5 / 2;  // past the end: silence, or the loop
  const std::vector<float> expected = play(clips.decoded, total, c.pull, c.loop, c.seekTo);
  const std::vector<float> actual = play(clips.streamed, total, c.pull, c.loop, c.seekTo);
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != actual[i];
  EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, ClipStreamMatches,
    ::testing::Values(StreamCase{"tone_stereo_44100.ogg", 512, false, -1}, StreamCase{"tone_stereo_44100.ogg", 4093, true, -1},
                      StreamCase{"tone_stereo_44100.ogg", 700, true, 0.21},
                      StreamCase{"sweep_mono_22050.ogg", 1000, false, -1}, StreamCase{"sweep_mono_22050.ogg", 333, true, 0.37},
                      StreamCase{"tone_mono_22050.ogg", 64, true, -1}));

TEST(ClipStream, LongClipsStreamAndShortOnesDecode) {
  const ClipDecodeResult shortClip = decodeOgg(readData("tone_stereo_44100.ogg"), "short");
  ASSERT_TRUE(shortClip);
  EXPECT_FALSE(shortClip.clip->isStreamed());
  EXPECT_LT(shortClip.clip->length(), kStreamAboveSeconds);
  // The benchmarks' 60-second track: kept compressed, its length known from the stream.
  std::ifstream in(std::string(ZUN_SOURCE_DIR) + "/bench/data/music_60s.ogg", std::ios::binary);
  const std::vector<uint8_t> music{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const ClipDecodeResult longClip = decodeOgg(music, "music");
  ASSERT_TRUE(longClip) << longClip.error;
  EXPECT_TRUE(longClip.clip->isStreamed());
  EXPECT_TRUE(longClip.clip->samples().empty());
  EXPECT_NEAR(longClip.clip->length(), 60.0, 0.1);
}

TEST(ClipStream, AStreamThatNoLongerDecodesPlaysSilence) {
  // The headers survive, the audio pages do not: the stream ends early and what is missing is
  // silence, not noise or a crash.
  std::vector<uint8_t> bytes = readData("sweep_mono_22050.ogg");
  const ClipDecodeResult streamed = decodeOgg(bytes, "cut", OggPlay::Streamed);
  ASSERT_TRUE(streamed) << streamed.error;
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 3));
  const auto damaged = AudioClip::streamed("cut", cut, streamed.clip->sourceFrames(), 1, 22050);
  const std::vector<float> out = play(damaged, damaged->frames(), 997, false);
  EXPECT_EQ(out.back(), 0.0f);
}

}  // namespace
}  // namespace kiosa::audio
