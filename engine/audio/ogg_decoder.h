#pragma once
// Ogg Vorbis clips, decoded with stb_vorbis from memory; mono or stereo streams. Clips longer than
// kStreamAboveSeconds (music) stay compressed and are decoded while they play.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace kiosa::audio {

inline constexpr double kStreamAboveSeconds = 10.0;

ClipDecodeResult decodeOgg(std::span<const uint8_t> bytes, std::string_view name);

enum class OggPlay { ByLength, Decoded, Streamed };
/// As decodeOgg, with the choice made by the caller; ByLength is decodeOgg's rule.
ClipDecodeResult decodeOgg(std::span<const uint8_t> bytes, std::string_view name, OggPlay play);

}  // namespace kiosa::audio
