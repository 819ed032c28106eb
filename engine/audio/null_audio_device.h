#pragma once
// The headless device: pulls mixed frames when told to and, while recording, keeps every mixed
// sample and every voice event so that tests can assert on what was heard.

#include <cstddef>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace kiosa {

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(bool recording = true);
  ~NullAudioDevice() override;

  bool open(Mixer& mixer) override;
  void close() override;
  /// Pulls the frames that `seconds` of real time hold (fractions carry over to the next call).
  void advance(double seconds) override;
  std::string_view name() const override { return "null"; }

  /// Pulls exactly `frames` frames.
  void render(size_t frames);

  void setRecording(bool recording) { recording_ = recording; }
  /// Interleaved stereo samples mixed while recording.
  const std::vector<float>& samples() const { return samples_; }
  const std::vector<AudioEvent>& events() const { return events_; }
  size_t framesRendered() const { return framesRendered_; }
  void clearRecording();

 private:
  Mixer* mixer_ = nullptr;
  bool recording_;
  double pendingFrames_ = 0.0;
  size_t framesRendered_ = 0;
  std::vector<float> scratch_;
  std::vector<float> samples_;
  std::vector<AudioEvent> events_;
};

}  // namespace kiosa
