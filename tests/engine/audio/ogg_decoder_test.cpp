/*
 * Runs decodeOgg and decodeClip over a short tone read from disk and over damaged input. The good
 * stream must come out as interleaved stereo that still reports its source rate and channel count.
 * The damaged ones, two of them cut from the same tone, must give a false result whose error opens
 * with the clip's name.
 */
#include "engine/audio/ogg_decoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/clip_decoder.h"

namespace kiosa::audio {
namespace {

// data/tone_mono_22050.ogg: 0.1 s of a 440 Hz sine at amplitude 12000/32768, mono, 22050 Hz
// (encoded once with Debian's oggenc and committed).
std::vector<uint8_t> readTone() {
  // A file that cannot be opened yields an empty vector, not an exception, so the first test
  // asserts that there are bytes before it decodes them.
  std::ifstream in(std::string(ZUN_SOURCE_DIR) + "/tests/engine/audio/data/tone_mono_22050.ogg",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggDecoder, DecodesAMonoStreamToStereoAtTheMixerRate) {
  const auto bytes = readTone();
  ASSERT_FALSE(bytes.empty());
  const auto result = decodeOgg(bytes, "tone");
  ASSERT_TRUE(result) << result.error;
  const AudioClip& clip = *result.clip;
  EXPECT_EQ(clip.sourceChannels(), 1);
  EXPECT_EQ(clip.sourceRate(), 22050);
  EXPECT_NEAR(clip.length(), 0.1, 0.005);
  float peak = 0.0f;
  // Samples are interleaved, so frame f sits at 2f and 2f+1. A mono source must put the same value
  // in both.
  for (size_t f = 0; f < clip.frames(); ++f) {
    EXPECT_EQ(clip.samples()[2 * f], clip.samples()[2 * f + 1]) << "frame " << f;
    peak = std::max(peak, std::fabs(clip.samples()[2 * f]));
  }
  // The target is about 0.366, and anything from 0.286 to 0.446 passes, because lossy coding and
  // resampling both shift the peak.
  EXPECT_NEAR(peak, 12000.0f / 32768.0f, 0.08f);
}

TEST(OggDecoder, DecodeClipChoosesTheDecoderByMagic) {
  const auto result = decodeClip(readTone(), "tone");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->sourceRate(), 22050);
}

struct BadOggCase {
  const char* label;
  friend void PrintTo(const BadOggCase& c, std::ostream* os) { *os << c.label; }
  std::vector<uint8_t> bytes;
};

class BadOgg : public ::testing::TestWithParam<BadOggCase> {};

TEST_P(BadOgg, IsRefusedWithAClearError) {
  const auto result = decodeOgg(GetParam().bytes, "audio/bad");
  ASSERT_FALSE(result);
  // With a start position of 0, rfind can only match at the very beginning, so this is a
  // starts-with test.
  EXPECT_EQ(result.error.rfind("audio clip \"audio/bad\": ", 0), 0u) << result.error;
}

// The min keeps resize from growing a shorter file with zero bytes, so the result is a true
// prefix.
std::vector<uint8_t> toneCut(size_t n) {
  auto b = readTone();
  b.resize(std::min(n, b.size()));
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOgg,
    ::testing::Values(BadOggCase{"empty", {}},
                      BadOggCase{"garbage", std::vector<uint8_t>(300, 0x5A)},
                      BadOggCase{"page_magic_only", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
                      BadOggCase{"cut_in_first_page", toneCut(40)},
                      BadOggCase{"cut_in_setup_headers", toneCut(200)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClipLoader, UnknownMagicIsNamed) {
  const std::vector<uint8_t> bytes{'I', 'D', '3', 4, 0};
  const auto result = decodeClip(bytes, "audio/x");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error, "audio clip \"audio/x\": unknown format (neither WAV nor Ogg)");
}

}  // namespace
}  // namespace kiosa::audio
