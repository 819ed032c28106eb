/*
 * Builds the whole WAV file in one byte vector: a fixed 44-byte header, then each sample as a
 * little-endian 16-bit integer.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace kiosa::audio {
namespace {

void putU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  putU16(out, v & 0xFFFFu);
  putU16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav16(std::span<const float> samples, int channels, int sampleRate) {
  const auto dataBytes = uint32_t(samples.size() * 2);
  const auto blockAlign = uint32_t(channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then
  // the samples.
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, uint32_t(channels));
  putU32(out, uint32_t(sampleRate));
  putU32(out, uint32_t(sampleRate) * blockAlign);
  putU16(out, blockAlign);
  putU16(out, 16);
  putTag(out, "data");
  putU32(out, dataBytes);
  for (const float s : samples) {
    // NaN would pass through the clamp and has no defined rounding, so it becomes silence.
    const float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 in range; -1 becomes -32767, and 0.5 rounds to 16384.
    const auto v = int16_t(std::lround(clamped * 32767.0f));
    putU16(out, uint16_t(v));
  }
  return out;
}

}  // namespace kiosa::audio
