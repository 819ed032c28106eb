/*
 * Compares the leading bytes with each known magic and hands the whole span, magic included, to
 * that format's decoder; other input, even when shorter than four bytes, gives a null clip and a
 * message.
 */
#include "engine/audio/clip_decoder.h"

#include <cstring>
#include <string>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/wav_decoder.h"

namespace kiosa::audio {
namespace {

bool startsWith(std::span<const uint8_t> bytes, const char* magic) {
  const size_t n = std::strlen(magic);
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

}  // namespace

ClipDecodeResult decodeClip(std::span<const uint8_t> bytes, std::string_view name) {
  if (startsWith(bytes, "RIFF")) return decodeWav(bytes, name);
  if (startsWith(bytes, "OggS")) return decodeOgg(bytes, name);
  return {nullptr, "audio clip \"" + std::string(name) + "\": unknown format (neither WAV nor Ogg)"};
}

}  // namespace kiosa::audio
