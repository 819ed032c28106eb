#pragma once
// Our mixer: voices playing clips on two buses (effects and music), summed with per-voice and
// per-bus gain and clamped to [-1, 1]. Output is interleaved stereo float at kMixRate.
//
// Threads: every call takes the mixer's lock, so the audio device may call mix() from its own
// thread while the main thread controls the voices. Events (play, stop, pause, resume, finish)
// and finish handlers are delivered on the main thread only: control calls report theirs at
// once; a voice that reaches its end inside mix() is reported by the next dispatchEvents().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kiosa {

enum class AudioBus : uint8_t { Effects, Music };

/// Names a voice slot and its generation; stale once the voice is released.
struct VoiceHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const VoiceHandle&) const = default;
  explicit operator bool() const { return index != UINT32_MAX; }
};

enum class AudioEventKind : uint8_t { Play, Stop, Pause, Resume, Finish };
const char* toString(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  VoiceHandle voice;
  std::string clip;  // the clip's name, "" when the voice has none
  AudioBus bus = AudioBus::Effects;
};

using AudioEventListener = std::function<void(const AudioEvent&)>;

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  VoiceHandle createVoice();
  /// Stops the voice silently and frees its slot; later use of the handle throws.
  void releaseVoice(VoiceHandle voice);
  bool isAlive(VoiceHandle voice) const;
  size_t liveVoiceCount() const;

  /// Setting a clip stops the voice (a Stop event when it was playing or paused) and rewinds it.
  void setClip(VoiceHandle voice, std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip(VoiceHandle voice) const;
  /// Volume in [0, 1]; values outside (and NaN) are clamped.
  void setVolume(VoiceHandle voice, float volume);
  float volume(VoiceHandle voice) const;
  void setLoop(VoiceHandle voice, bool loop);
  bool loop(VoiceHandle voice) const;
  /// A muted voice is silent but keeps playing and advancing.
  void setMute(VoiceHandle voice, bool mute);
  bool mute(VoiceHandle voice) const;
  void setBus(VoiceHandle voice, AudioBus bus);
  AudioBus bus(VoiceHandle voice) const;

  /// Starts from the beginning (also when paused or already playing); nothing without a clip.
  void play(VoiceHandle voice);
  /// Ends the play and rewinds; no finish is reported for a stopped play.
  void stop(VoiceHandle voice);
  /// Keeps the position; nothing happens unless the voice is playing.
  void pause(VoiceHandle voice);
  /// Continues a paused play; nothing happens unless the voice is paused.
  void resume(VoiceHandle voice);
  bool isPlaying(VoiceHandle voice) const;
  bool isPaused(VoiceHandle voice) const;
  /// The play position in seconds, advancing as mix() consumes frames.
  double position(VoiceHandle voice) const;
  size_t positionFrames(VoiceHandle voice) const;
  /// Moves the play position, clamped to the clip.
  void setPosition(VoiceHandle voice, double seconds);

  /// Called on the main thread when a non-looping play of the voice reaches its end.
  void setFinishHandler(VoiceHandle voice, std::function<void()> handler);

  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const;
  void setBusMute(AudioBus bus, bool mute);
  bool busMute(AudioBus bus) const;

  /// Writes `frames` stereo frames to `out` (2 * frames floats) and advances the playing voices.
  /// Allocates nothing.
  void mix(float* out, size_t frames);
  /// Advances the playing voices by `frames` frames exactly as mix() would, finishes included,
  /// without producing samples: for a device that discards them. Allocates nothing.
  void advance(size_t frames);

  /// Main thread: one listener for every event (the recording device uses it).
  void setEventListener(AudioEventListener listener);
  /// Main thread: reports the plays that finished during mix() since the last call.
  void dispatchEvents();

  /// Releases every voice and restores the buses (for tests and shutdown).
  void reset();

 private:
  struct Voice;
  struct Bus {
    float volume = 1.0f;
    bool mute = false;
  };
  struct Finished {
    VoiceHandle voice;
    uint32_t count = 0;
  };

  Voice& voiceLocked(VoiceHandle voice);
  const Voice& voiceLocked(VoiceHandle voice) const;
  AudioEvent eventLocked(AudioEventKind kind, VoiceHandle voice) const;
  void emit(const AudioEvent& event) const;
  /// Adds the voice's next `frames` frames to `out` (null: none) and moves it on.
  void mixVoice(Voice& voice, float* out, size_t frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> freeSlots_;
  Bus buses_[2];
  AudioEventListener listener_;
  std::vector<Finished> finishedScratch_;
  bool dispatching_ = false;  // main thread only
};

}  // namespace kiosa
