#pragma once
// Our RIFF/WAVE reader: PCM 8-bit (unsigned) and 16-bit (signed), mono or stereo, rates from 8 to
// 384 kHz; also WAVE_FORMAT_EXTENSIBLE when its sub-format is PCM. Clips are decoded whole, so one
// lasting longer than kMaxDecodedClipSeconds is refused before its samples are allocated.
// Malformed or unsupported files are refused with a message naming the clip and the problem.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace kiosa::audio {

inline constexpr uint32_t kMaxDecodedClipSeconds = 60;

ClipDecodeResult decodeWav(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace kiosa::audio
