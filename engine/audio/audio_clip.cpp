#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/audio/audio_format.h"

namespace kiosa {
namespace {

std::vector<float> toStereo(std::span<const float> samples, int channels) {
  if (channels == 2) return {samples.begin(), samples.begin() + (samples.size() & ~size_t(1))};
  std::vector<float> stereo(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = samples[i];
  return stereo;
}

std::vector<float> resampleStereo(const std::vector<float>& in, int fromRate) {
  const size_t inFrames = in.size() / 2;
  if (fromRate == audio::kMixRate || inFrames == 0) return in;
  const double step = double(fromRate) / audio::kMixRate;
  std::vector<float> out(mixFramesOf(inFrames, fromRate) * 2);
  const size_t outFrames = out.size() / 2;
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = double(i) * step;
    const size_t i0 = std::min(size_t(at), inFrames - 1);
    const size_t i1 = std::min(i0 + 1, inFrames - 1);
    const auto t = float(at - double(i0));
    for (int c = 0; c < 2; ++c) {
      const float a = in[2 * i0 + c];
      const float b = in[2 * i1 + c];
      out[2 * i + c] = a + (b - a) * t;
    }
  }
  return out;
}

}  // namespace

size_t mixFramesOf(size_t sourceFrames, int sourceRate) {
  if (sourceRate == audio::kMixRate || sourceFrames == 0) return sourceFrames;
  return std::max<size_t>(1, size_t(std::llround(double(sourceFrames) * audio::kMixRate / sourceRate)));
}

AudioClip::AudioClip(std::string name, std::vector<float> stereo, int sourceChannels, int sourceRate)
    : name_(std::move(name)), samples_(std::move(stereo)), frames_(samples_.size() / 2),
      sourceChannels_(sourceChannels), sourceRate_(sourceRate) {}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> encoded, size_t sourceFrames, int sourceChannels,
                     int sourceRate)
    : name_(std::move(name)), encoded_(std::move(encoded)), frames_(mixFramesOf(sourceFrames, sourceRate)),
      sourceFrames_(sourceFrames), sourceChannels_(sourceChannels), sourceRate_(sourceRate) {}

std::shared_ptr<const AudioClip> AudioClip::streamed(std::string name, std::vector<uint8_t> encoded,
                                                     size_t sourceFrames, int channels, int sampleRate) {
  if ((channels != 1 && channels != 2) || sampleRate <= 0 || encoded.empty()) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), std::move(encoded), sourceFrames, channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromPcm(std::string name, std::span<const float> samples,
                                                    int channels, int sampleRate) {
  if ((channels != 1 && channels != 2) || sampleRate <= 0) return nullptr;
  auto stereo = resampleStereo(toStereo(samples, channels), sampleRate);
  return std::make_shared<const AudioClip>(std::move(name), std::move(stereo), channels, sampleRate);
}

double AudioClip::length() const { return audio::framesToSeconds(frames()); }

}  // namespace kiosa
