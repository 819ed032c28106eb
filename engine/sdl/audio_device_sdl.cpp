/*
 * Connects the mixer to SDL's audio output. open starts the subsystem, then the device, and from
 * then on SDL's thread runs callback, which reaches the mixer through the userdata pointer. The
 * object must therefore stay at one address while open.
 */
#include "engine/sdl/audio_device_sdl.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace kiosa {
namespace {
constexpr int kBufferFrames = 1024;
}

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(Mixer& mixer) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::error(std::string("kiosa : SDL audio did not start: ") + SDL_GetError());
    return false;
  }
  // Set before the device is opened, so that close() on the failure path below still balances the
  // subsystem start.
  subsystemStarted_ = true;
  mixer_ = &mixer;

  SDL_AudioSpec wanted{};
  wanted.freq = audio::kMixRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = audio::kMixChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioDevice::callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    Log::error(std::string("kiosa : SDL audio device did not open: ") + SDL_GetError());
    close();
    return false;
  }
  // SDL opens devices paused; no callback runs until this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (device_ != 0) {
    // Comes before mixer_ is cleared, since a running callback still uses that pointer.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
  mixer_ = nullptr;
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
  const auto frames = size_t(bytes) / (sizeof(float) * audio::kMixChannels);
  if (!device->mixer_) {
    std::memset(stream, 0, size_t(bytes));
    return;
  }
  device->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace kiosa
