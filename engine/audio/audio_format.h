#pragma once
// The one sample format the mixer works in. Every clip is converted to it when decoded, so the
// mixer never resamples: interleaved stereo float at 44100 frames per second.

#include <cstddef>

namespace kiosa::audio {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

inline constexpr double framesToSeconds(size_t frames) { return double(frames) / kMixRate; }

}  // namespace kiosa::audio
