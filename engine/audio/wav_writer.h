#pragma once
// Writes 16-bit PCM WAV files (used by our sound tools and tests).

#include <cstdint>
#include <span>
#include <vector>

namespace kiosa::audio {

/// Interleaved float samples in [-1, 1] (clamped) as a complete RIFF/WAVE file image.
std::vector<uint8_t> encodeWav16(std::span<const float> samples, int channels, int sampleRate);

}  // namespace kiosa::audio
