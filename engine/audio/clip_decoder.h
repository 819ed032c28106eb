#pragma once
// Turns file bytes into a clip, choosing the decoder by the file's magic ("RIFF" or "OggS").

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace kiosa::audio {

ClipDecodeResult decodeClip(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace kiosa::audio
