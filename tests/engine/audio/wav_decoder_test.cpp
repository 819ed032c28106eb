/*
 * Checks decodeWav against files made by buildWav, so each case differs from a plain mono 16-bit
 * 44100 Hz file in a few named fields. One table lists accepted files with their exact stereo
 * samples, the other lists refused files with the words the error must contain. Two single tests
 * then cut a valid file at every length and pass samples through encodeWav16 and back.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/audio/wav_writer.h"
#include "tests/engine/audio/wav_builder.h"

namespace kiosa::audio {
namespace {

using test::buildWav;
using test::pcm16;
using test::WavSpec;

struct ValidCase {
  const char* label;
  friend void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.label; }
  WavSpec spec;
  // Interleaved left and right, so a mono source lists each of its values twice.
  std::vector<float> stereo;  // the expected clip samples at the mixer rate
  int sourceChannels;
};

class ValidWav : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidWav, DecodesToStereoAtTheMixerRate) {
  const ValidCase& c = GetParam();
  const auto result = decodeWav(buildWav(c.spec), c.label);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->name(), c.label);
  EXPECT_EQ(result.clip->sourceChannels(), c.sourceChannels);
  // Has to be an assertion, because the loop below indexes the clip by the expected length.
  ASSERT_EQ(result.clip->samples().size(), c.stereo.size());
  for (size_t i = 0; i < c.stereo.size(); ++i)
    EXPECT_NEAR(result.clip->samples()[i], c.stereo[i], 1e-6) << "sample " << i;
}

// Lets a table row build its spec inside an expression: the edit changes a default WavSpec, and
// fields it leaves alone stay valid.
WavSpec spec(std::function<void(WavSpec&)> edit) {
  WavSpec s;
  edit(s);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValidWav,
    ::testing::Values(
        ValidCase{"pcm16_mono", spec([](WavSpec& s) { s.data = pcm16({16384, -16384}); }),
                  {0.5f, 0.5f, -0.5f, -0.5f}, 1},
        ValidCase{"pcm16_stereo",
                  spec([](WavSpec& s) {
                    s.channels = 2;
                    // 16-bit values are divided by 32768, so -32768 gives exactly -1 and 8192
                    // gives 0.25. The four values make two frames.
                    s.data = pcm16({-32768, 8192, 0, 16384});
                  }),
                  {-1.0f, 0.25f, 0.0f, 0.5f}, 2},
        ValidCase{"pcm8_mono",
                  spec([](WavSpec& s) {
                    s.bitsPerSample = 8;
                    // 8-bit WAV samples are unsigned with silence at 128: (0 - 128) / 128 = -1,
                    // and (192 - 128) / 128 = 0.5.
                    s.data = {0, 128, 192};
                  }),
                  {-1.0f, -1.0f, 0.0f, 0.0f, 0.5f, 0.5f}, 1},
        ValidCase{"pcm8_stereo",
                  spec([](WavSpec& s) {
                    s.bitsPerSample = 8;
                    s.channels = 2;
                    s.data = {64, 192};
                  }),
                  {-0.5f, 0.5f}, 2},
        // 22050 Hz doubles its frames; the last source frame repeats at the end.
        ValidCase{"pcm16_mono_22050",
                  spec([](WavSpec& s) {
                    s.sampleRate = 22050;
                    // The source values 0 and 0.5 become 0, 0.25, 0.5, 0.5: the odd output frame
                    // is the midpoint of its neighbours, and the last has no next frame to blend
                    // with.
                    s.data = pcm16({0, 16384});
                  }),
                  {0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f}, 1},
        ValidCase{"extensible_pcm",
                  spec([](WavSpec& s) {
                    s.formatTag = 0xFFFE;
                    s.subFormat = 1;
                    // Makes room for the tail that holds the sub-format; at the default 16,
                    // buildWav would trim it away.
                    s.fmtSize = 40;
                    s.data = pcm16({16384});
                  }),
                  {0.5f, 0.5f}, 1},
        ValidCase{"odd_chunk_padded_before_data",
                  spec([](WavSpec& s) {
                    // Three bytes force a pad byte. A decoder that stepped by the stored size
                    // alone would look for the next tag one byte early and miss "data".
                    s.extraChunkBeforeData = {1, 2, 3};
                    s.data = pcm16({-16384});
                  }),
                  {-0.5f, -0.5f}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

struct InvalidCase {
  const char* label;
  friend void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.label; }
  std::vector<uint8_t> bytes;
  // A fragment that must occur somewhere in the error, so a case fails if the file is refused for
  // a different reason.
  const char* problem;
};

class InvalidWav : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidWav, IsRefusedNamingTheClipAndTheProblem) {
  const InvalidCase& c = GetParam();
  const auto result = decodeWav(c.bytes, "audio/bad");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.rfind("audio clip \"audio/bad\": ", 0), 0u) << result.error;
  EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
}

// The starting point is a valid file of 52 bytes: 12 of RIFF header, 24 of "fmt " chunk, 8 of data
// header and four 2-byte frames. Those last 8 bytes are the ones that the oversized data case
// reports as left.
std::vector<uint8_t> file(std::function<void(WavSpec&)> edit) {
  WavSpec s;
  s.data = pcm16({1, 2, 3, 4});
  edit(s);
  return buildWav(s);
}

std::vector<uint8_t> firstBytes(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(n);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, InvalidWav,
    ::testing::Values(
        InvalidCase{"empty", {}, "truncated header: 0 bytes"},
        InvalidCase{"truncated_header", firstBytes(file([](WavSpec&) {}), 10), "truncated header: 10 bytes"},
        InvalidCase{"not_riff", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF file"},
        InvalidCase{"not_wave", file([](WavSpec& s) { s.form = "AVI "; }), "RIFF form is \"AVI \""},
        InvalidCase{"riff_size_beyond_file", file([](WavSpec& s) { s.riffSizeField = 1000; }),
                    "RIFF size 1000 does not fit the file"},
        InvalidCase{"riff_size_too_small", file([](WavSpec& s) { s.riffSizeField = 2; }),
                    "RIFF size 2 does not fit"},
        InvalidCase{"cut_inside_data", [] {
                      auto b = file([](WavSpec&) {});
                      // The stored RIFF size stays 44 while only 41 bytes follow it, so the
                      // refusal comes from the outer size.
                      b.resize(b.size() - 3);
                      return b;
                    }(), "does not fit the file"},
        InvalidCase{"data_size_beyond_riff",
                    file([](WavSpec& s) { s.dataSizeField = 0x7FFFFFF0; }),
                    "chunk \"data\" size 2147483632 exceeds the 8 bytes left"},
        InvalidCase{"data_size_max", file([](WavSpec& s) { s.dataSizeField = 0xFFFFFFFF; }),
                    "chunk \"data\" size 4294967295 exceeds"},
        InvalidCase{"fmt_too_short", file([](WavSpec& s) { s.fmtSize = 12; }),
                    "\"fmt \" chunk is 12 bytes, needs at least 16"},
        InvalidCase{"no_fmt", file([](WavSpec& s) { s.withFmt = false; }), "no \"fmt \" chunk"},
        InvalidCase{"no_data", file([](WavSpec& s) { s.withData = false; }), "no \"data\" chunk"},
        InvalidCase{"float_format", file([](WavSpec& s) {
                      s.formatTag = 3;
                      // With 32 bits the block align becomes 4 and the 8 data bytes are two whole
                      // frames, which leaves the format tag as the only thing to refuse.
                      s.bitsPerSample = 32;
                    }), "unsupported format tag 3 (only PCM is supported)"},
        InvalidCase{"extensible_float", file([](WavSpec& s) {
                      s.formatTag = 0xFFFE;
                      // The error must name this value and not 0xFFFE, which shows that the
                      // decoder looks through the extensible tag to the real format.
                      s.subFormat = 3;
                      s.fmtSize = 40;
                    }), "unsupported format tag 3"},
        InvalidCase{"extensible_short", file([](WavSpec& s) {
                      s.formatTag = 0xFFFE;
                      // With no subFormat set, the chunk is the 16 ordinary bytes and two zeros,
                      // too short to hold a sub-format.
                      s.fmtSize = 18;
                    }), "extensible \"fmt \" chunk is 18 bytes"},
        InvalidCase{"three_channels", file([](WavSpec& s) { s.channels = 3; }), "unsupported channel count 3"},
        InvalidCase{"zero_channels", file([](WavSpec& s) { s.channels = 0; }), "unsupported channel count 0"},
        InvalidCase{"24_bit", file([](WavSpec& s) {
                      s.bitsPerSample = 24;
                      // Three bytes are one whole 24-bit mono frame, so the sample size is at
                      // fault and not a partial frame.
                      s.data = {1, 2, 3};
                    }), "unsupported sample size of 24 bits"},
        InvalidCase{"rate_zero", file([](WavSpec& s) { s.sampleRate = 0; }), "unsupported sample rate 0"},
        InvalidCase{"block_align_mismatch", file([](WavSpec& s) { s.blockAlign = 4; }),
                    "block align 4 does not match 1 channels of 16 bits"},
        InvalidCase{"partial_frame", file([](WavSpec& s) { s.data = {1, 2, 3}; }),
                    "\"data\" chunk size 3 is not a whole number of 2-byte frames"},
        InvalidCase{"no_samples", file([](WavSpec& s) { s.data.clear(); }), "holds no samples"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every cut of a valid file is refused, and (under the sanitizers) without reading past it.
TEST(WavDecoder, EveryTruncationIsRefused) {
  WavSpec s;
  s.channels = 2;
  // An odd chunk adds a pad byte, so the cuts also fall inside a skipped chunk and on its padding.
  // The whole file is 68 bytes, giving cuts of 0 to 67.
  s.extraChunkBeforeData = {9, 9, 9};
  s.data = pcm16({1, 2, 3, 4, 5, 6});
  const auto whole = buildWav(s);
  for (size_t n = 0; n < whole.size(); ++n) {
    // Each cut gets a vector of its own length, so a read past the end leaves the allocation and
    // does not land in the rest of the whole file.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
    EXPECT_FALSE(decodeWav(cut, "cut")) << n << " bytes";
  }
  // Shows that the refusals above came from the cutting and not from the spec.
  EXPECT_TRUE(decodeWav(whole, "whole"));
}

TEST(WavWriter, RoundTripsThroughTheDecoder) {
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
  const auto result = decodeWav(encodeWav16(samples, 2, 44100), "roundtrip");
  ASSERT_TRUE(result) << result.error;
  // The 2.0 comes back as 1.0 because the writer has to clamp. Full scale itself may return as
  // 32767/32768, which the tolerance of two 16-bit steps (1/16384) covers.
  const std::vector<float> expected{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0f};
  ASSERT_EQ(result.clip->samples().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(result.clip->samples()[i], expected[i], 1.0 / 16384) << i;
}

}  // namespace
}  // namespace kiosa::audio
