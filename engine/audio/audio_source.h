#pragma once
// A sound player on a scene object: it owns one voice of the Player's mixer and forwards its
// settings to it. Play starts the clip from the beginning; pause keeps the position and
// unPause continues from it (a source that is not paused is left as it is, so no second
// finish can arise). The finish handler runs on the main thread, at the start of the frame
// after a non-looping play reached its end; stopped or restarted plays do not finish.
// Disabling the source stops it; enabling it plays when playOnAwake is set.

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace kiosa {

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// Changing the clip stops the source.
  void setClip(std::shared_ptr<const AudioClip> clip);
  float volume() const;
  void setVolume(float volume);
  bool loop() const;
  void setLoop(bool loop);
  bool mute() const;
  void setMute(bool mute);
  AudioBus bus() const;
  void setBus(AudioBus bus);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  /// Plays from the beginning; refused with a warning while the source is disabled or inactive.
  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;
  bool isPaused() const;
  /// The play position in seconds.
  double time() const;
  void setTime(double seconds);

  /// Runs when a non-looping play reaches its end (through the engine's exception boundary).
  void setOnFinished(std::function<void()> handler) { onFinished_ = std::move(handler); }

  VoiceHandle voice() const { return voice_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void finished();

  Mixer& mixer_;
  VoiceHandle voice_;
  std::shared_ptr<const AudioClip> clip_;
  bool playOnAwake_ = true;
  std::function<void()> onFinished_;
};

}  // namespace kiosa
