#pragma once
// A decoded sound: interleaved stereo float samples at the mixer's rate. Immutable once made and
// shared (std::shared_ptr<const AudioClip>) between the resources that cache it and the voices
// that play it.

#include <cstddef>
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

  const std::string& name() const { return name_; }
  /// Stereo frames at the mixer rate.
  size_t frames() const { return samples_.size() / 2; }
  double length() const;
  /// Interleaved stereo samples at the mixer rate.
  std::span<const float> samples() const { return samples_; }
  int sourceChannels() const { return sourceChannels_; }
  int sourceRate() const { return sourceRate_; }

  AudioClip(std::string name, std::vector<float> stereo, int sourceChannels, int sourceRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sourceChannels_;
  int sourceRate_;
};

/// A decoded clip, or the reason (naming the clip) why there is none.
struct ClipDecodeResult {
  std::shared_ptr<const AudioClip> clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

}  // namespace kiosa
