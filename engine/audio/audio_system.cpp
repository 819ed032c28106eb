/*
 * Keeps one open device tied to the mixer: the constructor opens a null device before the frame
 * hook exists, and the destructor removes the hook before it closes the device.
 */
#include "engine/audio/audio_system.h"

#include <string>

#include "engine/core/log.h"

namespace kiosa {

AudioSystem::AudioSystem(Player& player)
    : player_(player), device_(std::make_unique<NullAudioDevice>(false)) {
  device_->open(mixer_);
  hook_ = player_.addHook(FramePhase::Input, [this] { frame(); });
}

AudioSystem::~AudioSystem() {
  player_.removeHook(hook_);
  device_->close();
}

bool AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  // Closed before the new device opens, because closing a null device clears the mixer's event
  // listener and would wipe one just installed.
  device_->close();
  if (device && device->open(mixer_)) {
    device_ = std::move(device);
    return true;
  }
  Log::error(std::string("kiosa : audio device \"") + (device ? std::string(device->name()) : "none") +
             "\" did not open; sound goes to the null device");
  device_ = std::make_unique<NullAudioDevice>(false);
  device_->open(mixer_);
  return false;
}

void AudioSystem::frame() {
  device_->advance(player_.time().unscaledDeltaTime);
  mixer_.dispatchEvents();
}

}  // namespace kiosa
