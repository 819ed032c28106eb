#pragma once
// Our RIFF/WAVE reader: PCM 8-bit (unsigned) and 16-bit (signed), mono or stereo, any rate up to
// 384 kHz; also WAVE_FORMAT_EXTENSIBLE when its sub-format is PCM. Malformed or unsupported files
// are refused with a message naming the clip and the problem.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace kiosa::audio {

ClipDecodeResult decodeWav(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace kiosa::audio
