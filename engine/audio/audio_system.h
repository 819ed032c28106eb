#pragma once
// The Player's audio: one mixer and its output device. Reached as
// player.system<AudioSystem>(). At the start of each frame (the Input phase) it lets the device
// pull the frame's real (unscaled) time, then delivers the finishes of the plays that ended, so
// source positions advance in real time whatever the time scale.
//
// The default device is the null device without recording (headless runs); tests switch its
// recording on, a windowed run installs the SDL device with setDevice().

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/player.h"

namespace kiosa {

class AudioSystem {
 public:
  explicit AudioSystem(Player& player);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return mixer_; }
  AudioDevice& device() { return *device_; }
  /// The null device when it is the output, else nullptr.
  NullAudioDevice* nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

  /// Makes `device` the output. When it does not open, logs an error, keeps a null device and
  /// returns false.
  bool setDevice(std::unique_ptr<AudioDevice> device);

 private:
  void frame();

  Player& player_;
  Mixer mixer_;  // declared before the device: the device closes first
  std::unique_ptr<AudioDevice> device_;
  HookToken hook_ = 0;
};

}  // namespace kiosa
