#pragma once
// Ogg Vorbis clips, decoded with stb_vorbis from memory; mono or stereo streams.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace kiosa::audio {

ClipDecodeResult decodeOgg(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace kiosa::audio
