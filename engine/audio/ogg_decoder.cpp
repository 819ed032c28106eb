/*
 * Turns an Ogg Vorbis file held in memory into an AudioClip, or into a null clip with a message
 * naming it. The stream is opened first in either case, so its header is checked before the choice
 * between two paths: a streamed clip is handed the compressed bytes, a decoded one the float
 * samples pulled here chunk by chunk. A failure on the way returns at once, and the decoder handle
 * closes itself.
 */
#include "engine/audio/ogg_decoder.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

// The first two switches match those of the C unit that compiles the decoder. Header-only leaves
// just the declarations here; without it the decoder's functions would be defined twice at link
// time.
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#define STB_VORBIS_HEADER_ONLY 1
#include "stb_vorbis.h"

namespace kiosa::audio {
namespace {

struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisPtr = std::unique_ptr<stb_vorbis, VorbisCloser>;

std::string describeVorbisError(int code) {
  switch (code) {
    case VORBIS_outofmem: return "out of memory";
    case VORBIS_unexpected_eof: return "the stream ends early";
    case VORBIS_invalid_setup: return "invalid setup header";
    case VORBIS_invalid_stream: return "not a valid Ogg Vorbis stream";
    case VORBIS_missing_capture_pattern: return "no Ogg page (missing \"OggS\")";
    case VORBIS_invalid_stream_structure_version: return "unsupported Ogg stream version";
    case VORBIS_continued_packet_flag_invalid: return "invalid continued-packet flag";
    case VORBIS_incorrect_stream_serial_number: return "wrong stream serial number";
    case VORBIS_invalid_first_page: return "invalid first page";
    case VORBIS_bad_packet_type: return "bad packet type";
    case VORBIS_cant_find_last_page: return "cannot find the last page";
    case VORBIS_seek_failed: return "seek failed";
    case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
    case VORBIS_feature_not_supported: return "uses an unsupported Vorbis feature";
    default: return "decoder error " + std::to_string(code);
  }
}

ClipDecodeResult failure(std::string_view name, const std::string& problem) {
  return {nullptr, "audio clip \"" + std::string(name) + "\": " + problem};
}

}  // namespace

ClipDecodeResult decodeOgg(std::span<const uint8_t> bytes, std::string_view name) {
  return decodeOgg(bytes, name, OggPlay::ByLength);
}

ClipDecodeResult decodeOgg(std::span<const uint8_t> bytes, std::string_view name, OggPlay play) {
  // The decoder takes the length as an int, so a larger size has to be refused before the cast
  // below.
  if (bytes.size() > size_t(INT_MAX)) return failure(name, "file too large");
  int error = 0;
  VorbisPtr vorbis(stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr));
  if (!vorbis) return failure(name, "Ogg Vorbis: " + describeVorbisError(error));
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels != 1 && info.channels != 2)
    return failure(name, "unsupported channel count " + std::to_string(info.channels));
  if (info.sample_rate == 0) return failure(name, "unsupported sample rate 0");

  // A stated length of 0 under ByLength goes to decoding, where the samples found decide. At 44100
  // Hz the limit is 441000 frames: a clip of exactly that length is decoded, one frame more is
  // streamed.
  const size_t statedFrames = stb_vorbis_stream_length_in_samples(vorbis.get());
  const bool streamed = play == OggPlay::Streamed ||
                        (play == OggPlay::ByLength && double(statedFrames) > kStreamAboveSeconds * info.sample_rate);
  if (streamed) {
    // No samples are pulled on this path, so the stated length is all there is to tell an empty
    // stream by.
    if (statedFrames == 0) return failure(name, "Ogg Vorbis stream holds no samples");
    return {AudioClip::streamed(std::string(name), {bytes.begin(), bytes.end()}, statedFrames, info.channels,
                                int(info.sample_rate)),
            {}};
  }

  std::vector<float> samples;
  // The stated length comes from the file: trust it only up to ten minutes for the reservation.
  samples.reserve(std::min<size_t>(statedFrames, size_t(info.sample_rate) * 600) * info.channels);
  constexpr int kChunkFrames = 4096;
  std::vector<float> chunk(size_t(kChunkFrames) * info.channels);
  for (;;) {
    // The size passed counts floats over all channels, but the result counts frames: 1000 stereo
    // frames fill 2000 floats of the chunk, and the rest is stale.
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels,
                                                                chunk.data(), int(chunk.size()));
    if (frames <= 0) break;
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
  }
  // The loop ends alike on the end of the stream and on an error. An error is reported only when
  // nothing was decoded; otherwise the clip keeps the samples that came before it.
  const int streamError = stb_vorbis_get_error(vorbis.get());
  if (streamError != VORBIS__no_error && samples.empty())
    return failure(name, "Ogg Vorbis: " + describeVorbisError(streamError));
  if (samples.empty()) return failure(name, "Ogg Vorbis stream holds no samples");
  return {AudioClip::fromPcm(std::string(name), samples, info.channels, int(info.sample_rate)), {}};
}

}  // namespace kiosa::audio
