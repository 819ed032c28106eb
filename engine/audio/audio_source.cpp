#include "engine/audio/audio_source.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace kiosa {

AudioSource::AudioSource()
    : mixer_(Player::current().system<AudioSystem>().mixer()), voice_(mixer_.createVoice()) {
  mixer_.setFinishHandler(voice_, [self = Handle<AudioSource>(this)] {
    if (AudioSource* source = self.get()) source->finished();
  });
}

// The systems outlive the scene objects, so the mixer is still there.
AudioSource::~AudioSource() { mixer_.releaseVoice(voice_); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  mixer_.setClip(voice_, clip_);
}

float AudioSource::volume() const { return mixer_.volume(voice_); }
void AudioSource::setVolume(float volume) { mixer_.setVolume(voice_, volume); }
bool AudioSource::loop() const { return mixer_.loop(voice_); }
void AudioSource::setLoop(bool loop) { mixer_.setLoop(voice_, loop); }
bool AudioSource::mute() const { return mixer_.mute(voice_); }
void AudioSource::setMute(bool mute) { mixer_.setMute(voice_, mute); }
AudioBus AudioSource::bus() const { return mixer_.bus(voice_); }
void AudioSource::setBus(AudioBus bus) { mixer_.setBus(voice_, bus); }

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("kiosa : audio source on \"" + name() + "\" is disabled or inactive; play ignored");
    return;
  }
  mixer_.play(voice_);
}

void AudioSource::stop() { mixer_.stop(voice_); }
void AudioSource::pause() { mixer_.pause(voice_); }
void AudioSource::unPause() { mixer_.resume(voice_); }
bool AudioSource::isPlaying() const { return mixer_.isPlaying(voice_); }
bool AudioSource::isPaused() const { return mixer_.isPaused(voice_); }
double AudioSource::time() const { return mixer_.position(voice_); }
void AudioSource::setTime(double seconds) { mixer_.setPosition(voice_, seconds); }

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) mixer_.play(voice_);
}

void AudioSource::onDisable() { mixer_.stop(voice_); }

void AudioSource::finished() {
  if (!onFinished_) return;
  const std::function<void()> handler = onFinished_;  // it may replace itself
  guarded("AudioSource finished", handler);
}

}  // namespace kiosa
