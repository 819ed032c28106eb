/*
 * Plays a compressed clip through a sliding window of decoded stereo source frames. mixInto() asks
 * load() for the frames it needs, and load() calls decodeFrom() only when they lie outside the
 * window. The decoder's own position is tracked, so reading straight on costs no seek.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <climits>

#include "engine/audio/audio_format.h"

#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#define STB_VORBIS_HEADER_ONLY 1
#include "stb_vorbis.h"

namespace kiosa::audio {
namespace {

constexpr size_t kBlockFrames = 4096;

}  // namespace

std::unique_ptr<ClipStream> ClipStream::open(const AudioClip& clip) {
  // Zero frames would make lastFrame_ wrap around, and stb_vorbis takes the length as an int.
  if (!clip.isStreamed() || clip.sourceFrames() == 0 || clip.encoded().size() > size_t(INT_MAX)) return nullptr;
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(clip.encoded().data(), int(clip.encoded().size()), &error, nullptr);
  if (!vorbis) return nullptr;
  return std::unique_ptr<ClipStream>(new ClipStream(clip, vorbis));
}

// Both the reference and the decoder use the clip's own bytes, so the clip must outlive the
// stream. A source at half the mixer rate gives a step of 0.5.
ClipStream::ClipStream(const AudioClip& clip, stb_vorbis* vorbis)
    : clip_(clip), vorbis_(vorbis), lastFrame_(clip.sourceFrames() - 1),
      step_(double(clip.sourceRate()) / kMixRate), block_(2 * kBlockFrames),
      decoded_(size_t(clip.sourceChannels()) * kBlockFrames) {}

ClipStream::~ClipStream() { stb_vorbis_close(vorbis_); }

void ClipStream::decodeFrom(size_t first, size_t keep) {
  // `keep` frames at the end of the block move to its front; the rest is decoded after them.
  std::copy(block_.end() - std::ptrdiff_t(2 * keep), block_.end(), block_.begin());
  // With the block at 0..4095, load(4095) keeps one frame and continues at source frame 4096,
  // where the decoder already stands, so no seek is made.
  if (decodedUpTo_ != first + keep) {
    stb_vorbis_seek(vorbis_, unsigned(first + keep));
    decodedUpTo_ = first + keep;
  }
  const int channels = clip_.sourceChannels();
  size_t filled = keep;
  while (filled < kBlockFrames) {
    // The size passed is in floats, while the result counts frames.
    const int got = stb_vorbis_get_samples_float_interleaved(vorbis_, channels, decoded_.data(),
                                                             int((kBlockFrames - filled) * size_t(channels)));
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) {
      const float* in = &decoded_[size_t(i * channels)];
      block_[2 * (filled + size_t(i))] = in[0];
      // Mono repeats its one channel on the right; stereo takes its second.
      block_[2 * (filled + size_t(i)) + 1] = in[channels - 1];
    }
    filled += size_t(got);
  }
  // A stream that ends early (or is damaged) goes on as silence.
  std::fill(block_.begin() + std::ptrdiff_t(2 * filled), block_.end(), 0.0f);
  // Only frames really decoded count, not the silence filled in.
  decodedUpTo_ += filled - keep;
  blockStart_ = first;
  blockFrames_ = kBlockFrames;
}

void ClipStream::load(size_t first) {
  const size_t second = std::min(first + 1, lastFrame_);
  const size_t end = blockStart_ + blockFrames_;
  if (blockFrames_ > 0 && first >= blockStart_ && second < end) return;
  if (blockFrames_ > 0 && first >= blockStart_ && first < end) decodeFrom(first, end - first);
  else decodeFrom(first, 0);
}

void ClipStream::mixInto(float* out, size_t at, size_t frames, float gain) {
  if (step_ == 1.0) {
    for (size_t done = 0; done < frames;) {
      const size_t index = std::min(at + done, lastFrame_);
      load(index);
      const size_t n = std::min(frames - done, blockStart_ + blockFrames_ - index);
      const float* in = frame(index);
      for (size_t i = 0; i < 2 * n; ++i) out[2 * done + i] += in[i] * gain;
      done += n;
    }
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    // Computed from the absolute frame, not summed up, so splitting a request into several calls
    // adds no drift. With a step of 0.5, mixer frame 5 lies at 2.5, halfway between source frames
    // 2 and 3.
    const double position = double(at + i) * step_;
    const size_t i0 = std::min(size_t(position), lastFrame_);
    const size_t i1 = std::min(i0 + 1, lastFrame_);
    load(i0);
    const auto t = float(position - double(i0));
    const float *a = frame(i0), *b = frame(i1);
    out[2 * i] += (a[0] + (b[0] - a[0]) * t) * gain;
    out[2 * i + 1] += (a[1] + (b[1] - a[1]) * t) * gain;
  }
}

}  // namespace kiosa::audio
