#pragma once
// One voice's decoder for a streamed clip: decodes the compressed stream in blocks into a buffer
// made when the stream opens, resampling to the mixer rate as a decoded clip would, so the mixer
// thread allocates nothing. The samples equal those of the same file decoded whole.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

struct stb_vorbis;

namespace kiosa::audio {

class ClipStream {
 public:
  /// nullptr when the clip is not streamed or its stream does not open.
  static std::unique_ptr<ClipStream> open(const AudioClip& clip);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  /// Adds `frames` stereo frames from mixer frame `at` on, times `gain`, to `out`. Reading on from
  /// where the last call ended decodes forward; any other position seeks first.
  void mixInto(float* out, size_t at, size_t frames, float gain);

 private:
  ClipStream(const AudioClip& clip, stb_vorbis* vorbis);
  /// Makes source frames `first` and `first + 1` (clamped to the end) available in the block.
  void load(size_t first);
  void decodeFrom(size_t first, size_t keep);
  const float* frame(size_t index) const { return &block_[2 * (index - blockStart_)]; }

  const AudioClip& clip_;
  stb_vorbis* vorbis_;
  size_t lastFrame_;                 // the stream's last source frame
  double step_;                      // source frames per mixer frame
  std::vector<float> block_;         // decoded source frames, stereo
  std::vector<float> decoded_;       // one block in the stream's own channel count
  size_t blockStart_ = 0, blockFrames_ = 0;
  size_t decodedUpTo_ = 0;           // where the decoder stands, in source frames
};

}  // namespace kiosa::audio
