#pragma once
// A sound at the mixer's rate, either decoded whole (interleaved stereo float samples) or, for
// long tracks, kept compressed and decoded block by block while a voice plays it (ClipStream).
// Immutable once made and shared (std::shared_ptr<const AudioClip>) between the resources that
// cache it and the voices that play it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kiosa {

class AudioClip {
 public:
  /// Converts `samples` (interleaved, `channels` 1 or 2, at `sampleRate`) to the mixer format,
  /// resampling linearly when the rate differs.
  static std::shared_ptr<const AudioClip> fromPcm(std::string name, std::span<const float> samples,
                                                  int channels, int sampleRate);

  /// A clip played from its compressed Ogg Vorbis bytes; `sourceFrames` is the stream's length
  /// at `sampleRate`.
  static std::shared_ptr<const AudioClip> streamed(std::string name, std::vector<uint8_t> encoded,
                                                   size_t sourceFrames, int channels, int sampleRate);

  const std::string& name() const { return name_; }
  /// Stereo frames at the mixer rate.
  size_t frames() const { return frames_; }
  double length() const;
  /// Interleaved stereo samples at the mixer rate; empty for a streamed clip.
  std::span<const float> samples() const { return samples_; }
  bool isStreamed() const { return !encoded_.empty(); }
  /// The compressed stream of a streamed clip, and its length in frames at the source rate.
  std::span<const uint8_t> encoded() const { return encoded_; }
  size_t sourceFrames() const { return sourceFrames_; }
  int sourceChannels() const { return sourceChannels_; }
  int sourceRate() const { return sourceRate_; }

  AudioClip(std::string name, std::vector<float> stereo, int sourceChannels, int sourceRate);
  AudioClip(std::string name, std::vector<uint8_t> encoded, size_t sourceFrames, int sourceChannels,
            int sourceRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  std::vector<uint8_t> encoded_;
  size_t frames_ = 0;
  size_t sourceFrames_ = 0;
  int sourceChannels_;
  int sourceRate_;
};

/// Frames at the mixer rate that `sourceFrames` at `sourceRate` resample to.
size_t mixFramesOf(size_t sourceFrames, int sourceRate);

/// A decoded clip, or the reason (naming the clip) why there is none.
struct ClipDecodeResult {
  std::shared_ptr<const AudioClip> clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

}  // namespace kiosa
