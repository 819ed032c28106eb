/*
 * Turns elapsed time into whole frames and pulls them from the mixer, keeping samples and events
 * only while recording.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace kiosa {
namespace {
constexpr size_t kChunkFrames = 1024;
constexpr double kMaxAdvanceSeconds = 10.0;  // a longer stall is not caught up
}

NullAudioDevice::NullAudioDevice(bool recording)
    : recording_(recording), scratch_(kChunkFrames * audio::kMixChannels) {}

NullAudioDevice::~NullAudioDevice() { close(); }

bool NullAudioDevice::open(Mixer& mixer) {
  close();
  mixer_ = &mixer;
  // The listener captures this device, so close() must remove it before the device goes away; the
  // destructor does so.
  mixer.setEventListener([this](const AudioEvent& e) {
    if (recording_) events_.push_back(e);
  });
  return true;
}

void NullAudioDevice::close() {
  if (!mixer_) return;
  mixer_->setEventListener(nullptr);
  mixer_ = nullptr;
  pendingFrames_ = 0.0;
}

void NullAudioDevice::advance(double seconds) {
  if (!(seconds > 0.0)) return;
  pendingFrames_ += std::min(seconds, kMaxAdvanceSeconds) * audio::kMixRate;
  // The fraction is carried over so rounding does not slow playback: 0.4 pending plus 800.8 new
  // frames renders 801 and leaves 0.2.
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  render(size_t(whole));
}

void NullAudioDevice::render(size_t frames) {
  if (!mixer_) return;
  framesRendered_ += frames;
  if (!recording_) return mixer_->advance(frames);  // nobody hears the samples
  while (frames > 0) {
    // The scratch buffer holds one chunk, so 2500 frames go as 1024, 1024 and 452.
    const size_t n = std::min(frames, kChunkFrames);
    mixer_->mix(scratch_.data(), n);
    samples_.insert(samples_.end(), scratch_.begin(), scratch_.begin() + 2 * n);
    frames -= n;
  }
}

void NullAudioDevice::clearRecording() {
  samples_.clear();
  events_.clear();
}

}  // namespace kiosa
