#pragma once
// The SDL2 audio output: SDL's audio thread calls back for each buffer and the callback pulls
// it from the mixer (whose lock guards the voices against the main thread). Requests the
// mixer's format, 44100 Hz stereo float; SDL converts when the hardware differs.

#include <cstdint>

#include "engine/audio/audio_device.h"

namespace kiosa {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Opens the default output and starts it; logs SDL's reason and returns false on failure.
  bool open(Mixer& mixer) override;
  /// Stops the callback (SDL waits for a running one) and closes the output.
  void close() override;
  std::string_view name() const override { return "sdl"; }

 private:
  static void callback(void* self, uint8_t* stream, int bytes);

  Mixer* mixer_ = nullptr;
  uint32_t device_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace kiosa
