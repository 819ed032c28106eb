/*
 * Keeps voices in reusable slots behind one mutex and sums the playing ones into the output.
 * Control calls change a voice under the lock, build the event there and emit it after unlocking.
 * mixVoice() runs on whichever thread pulls the sound and only counts finishes; dispatchEvents()
 * later turns the counts into events and handler calls. Replaced clips, streams and handlers are
 * carried out of their slot and destroyed after the lock is released.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip_stream.h"
#include "engine/core/object.h"

namespace kiosa {
namespace {

float clampGain(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // negative or NaN
  return std::min(v, 1.0f);
}

size_t busIndex(AudioBus bus) { return bus == AudioBus::Music ? 1 : 0; }

}  // namespace

enum class VoiceState : uint8_t { Stopped, Playing, Paused };

// Between calls, position stays below the frame count of a non-empty clip; mixVoice() relies on
// this when it subtracts unsigned values. stream comes after clip so that it is destroyed first,
// as it refers to the clip.
struct Mixer::Voice {
  uint32_t generation = 1;
  bool alive = false;
  std::shared_ptr<const AudioClip> clip;
  std::unique_ptr<audio::ClipStream> stream;  // the decoder of a streamed clip
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  AudioBus bus = AudioBus::Effects;
  VoiceState state = VoiceState::Stopped;
  size_t position = 0;          // in frames
  uint32_t pendingFinishes = 0;  // finished inside mix(), not yet dispatched
  std::function<void()> onFinish;
};

const char* toString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::Resume: return "resume";
    case AudioEventKind::Finish: return "finish";
  }
  return "?";
}

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

Mixer::Voice& Mixer::voiceLocked(VoiceHandle h) {
  return const_cast<Voice&>(std::as_const(*this).voiceLocked(h));
}

// The caller must hold the mutex, and the reference is good only while it does, since
// createVoice() can move the slots. A default handle fails the index test; a handle to a reused
// slot fails the generation test.
const Mixer::Voice& Mixer::voiceLocked(VoiceHandle h) const {
  if (h.index >= voices_.size() || !voices_[h.index].alive ||
      voices_[h.index].generation != h.generation)
    throw DestroyedObjectError("The audio voice has been released but you are still trying to use it.");
  return voices_[h.index];
}

// Does not check the handle: the caller validates it under the same lock.
AudioEvent Mixer::eventLocked(AudioEventKind kind, VoiceHandle h) const {
  const Voice& v = voices_[h.index];
  return {kind, h, v.clip ? v.clip->name() : std::string(), v.bus};
}

// Call it without the lock: the mutex is not recursive, so a listener that calls the mixer would
// deadlock.
void Mixer::emit(const AudioEvent& event) const {
  if (listener_) listener_(event);
}

VoiceHandle Mixer::createVoice() {
  std::lock_guard lock(mutex_);
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  // The generation survives the reset, because releaseVoice() has already raised it. Slot 3 starts
  // at generation 1 and becomes 2 on release, so the old handle {3, 1} fails even after the slot
  // is reused.
  const uint32_t generation = v.generation;
  v = Voice{};
  v.generation = generation;
  v.alive = true;
  return {index, generation};
}

void Mixer::releaseVoice(VoiceHandle h) {
  std::function<void()> handler;  // destroyed outside the lock
  std::shared_ptr<const AudioClip> clip;
  std::unique_ptr<audio::ClipStream> stream;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voiceLocked(h);
    handler = std::move(v.onFinish);
    clip = std::move(v.clip);
    stream = std::move(v.stream);
    v = Voice{};
    v.generation = h.generation + 1;
    freeSlots_.push_back(h.index);
  }
}

bool Mixer::isAlive(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return h.index < voices_.size() && voices_[h.index].alive &&
         voices_[h.index].generation == h.generation;
}

size_t Mixer::liveVoiceCount() const {
  std::lock_guard lock(mutex_);
  // Each slot is either alive or on the free list.
  return voices_.size() - freeSlots_.size();
}

void Mixer::setClip(VoiceHandle h, std::shared_ptr<const AudioClip> clip) {
  AudioEvent event;
  bool stopped = false;
  // Opened here, on the caller's thread: the mixer thread only decodes.
  std::unique_ptr<audio::ClipStream> stream = clip ? audio::ClipStream::open(*clip) : nullptr;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voiceLocked(h);
    stopped = v.state != VoiceState::Stopped;
    // Built before the swap, so the event names the clip that was stopped.
    if (stopped) event = eventLocked(AudioEventKind::Stop, h);
    // After the swaps the locals hold the old clip and stream, which go away once the lock is
    // released.
    v.clip.swap(clip);
    v.stream.swap(stream);
    v.state = VoiceState::Stopped;
    v.position = 0;
  }
  if (stopped) emit(event);
}

std::shared_ptr<const AudioClip> Mixer::clip(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).clip;
}

void Mixer::setVolume(VoiceHandle h, float volume) {
  std::lock_guard lock(mutex_);
  voiceLocked(h).volume = clampGain(volume);
}

float Mixer::volume(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).volume;
}

void Mixer::setLoop(VoiceHandle h, bool loop) {
  std::lock_guard lock(mutex_);
  voiceLocked(h).loop = loop;
}

bool Mixer::loop(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).loop;
}

void Mixer::setMute(VoiceHandle h, bool mute) {
  std::lock_guard lock(mutex_);
  voiceLocked(h).mute = mute;
}

bool Mixer::mute(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).mute;
}

void Mixer::setBus(VoiceHandle h, AudioBus bus) {
  std::lock_guard lock(mutex_);
  voiceLocked(h).bus = bus;
}

AudioBus Mixer::bus(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).bus;
}

// Restarting an active voice reports only Play; the play it cuts short gives neither Stop nor
// Finish.
void Mixer::play(VoiceHandle h) {
  AudioEvent event;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voiceLocked(h);
    if (!v.clip) return;
    v.position = 0;
    v.state = VoiceState::Playing;
    event = eventLocked(AudioEventKind::Play, h);
  }
  emit(event);
}

void Mixer::stop(VoiceHandle h) {
  AudioEvent event;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voiceLocked(h);
    const bool wasActive = v.state != VoiceState::Stopped;
    v.state = VoiceState::Stopped;
    // Rewinds even a stopped voice, since setPosition() may have moved it.
    v.position = 0;
    if (!wasActive) return;
    event = eventLocked(AudioEventKind::Stop, h);
  }
  emit(event);
}

void Mixer::pause(VoiceHandle h) {
  AudioEvent event;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voiceLocked(h);
    if (v.state != VoiceState::Playing) return;
    v.state = VoiceState::Paused;
    event = eventLocked(AudioEventKind::Pause, h);
  }
  emit(event);
}

void Mixer::resume(VoiceHandle h) {
  AudioEvent event;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voiceLocked(h);
    if (v.state != VoiceState::Paused) return;
    v.state = VoiceState::Playing;
    event = eventLocked(AudioEventKind::Resume, h);
  }
  emit(event);
}

bool Mixer::isPlaying(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).state == VoiceState::Playing;
}

bool Mixer::isPaused(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).state == VoiceState::Paused;
}

double Mixer::position(VoiceHandle h) const { return audio::framesToSeconds(positionFrames(h)); }

size_t Mixer::positionFrames(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  return voiceLocked(h).position;
}

void Mixer::setPosition(VoiceHandle h, double seconds) {
  std::lock_guard lock(mutex_);
  Voice& v = voiceLocked(h);
  const size_t frames = v.clip ? v.clip->frames() : 0;
  // The negated test also sends NaN to the start.
  if (frames == 0 || !(seconds > 0.0)) {
    v.position = 0;
    return;
  }
  const double at = std::floor(seconds * audio::kMixRate);
  // Compared as doubles first, because converting a value too large for size_t is undefined.
  // Stopping at the last frame keeps position below the frame count: in a clip of 100 frames, a
  // request for frame 250 lands on 99.
  v.position = at >= double(frames) ? frames - 1 : size_t(at);
}

void Mixer::setFinishHandler(VoiceHandle h, std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  // The old handler leaves in the parameter, which is destroyed after the lock guard, so its
  // captures may call the mixer as they go.
  voiceLocked(h).onFinish.swap(handler);
}

void Mixer::setBusVolume(AudioBus bus, float volume) {
  std::lock_guard lock(mutex_);
  buses_[busIndex(bus)].volume = clampGain(volume);
}

float Mixer::busVolume(AudioBus bus) const {
  std::lock_guard lock(mutex_);
  return buses_[busIndex(bus)].volume;
}

void Mixer::setBusMute(AudioBus bus, bool mute) {
  std::lock_guard lock(mutex_);
  buses_[busIndex(bus)].mute = mute;
}

bool Mixer::busMute(AudioBus bus) const {
  std::lock_guard lock(mutex_);
  return buses_[busIndex(bus)].mute;
}

// The caller holds the mutex. Take a clip of 100 frames at position 90 and a request for 30: a
// looping voice gives 10, wraps, gives 20 and stands at 20; a non-looping one gives 10, leaves the
// other 20 untouched and finishes.
void Mixer::mixVoice(Voice& v, float* out, size_t frames) {
  if (frames == 0) return;
  const Bus& bus = buses_[busIndex(v.bus)];
  const float gain = (v.mute || bus.mute) ? 0.0f : v.volume * bus.volume;
  const size_t clipFrames = v.clip ? v.clip->frames() : 0;
  size_t done = 0;
  while (clipFrames > 0 && done < frames) {
    const size_t n = std::min(frames - done, clipFrames - v.position);
    if (!out || gain == 0.0f) {
      // silent: only the position moves
    } else if (v.stream) {
      v.stream->mixInto(out + 2 * done, v.position, n, gain);
    } else if (!v.clip->isStreamed()) {
      // A streamed clip without an open stream reaches neither branch, so it is silent but still
      // advances and finishes.
      const float* in = v.clip->samples().data() + 2 * v.position;
      float* o = out + 2 * done;
      for (size_t i = 0; i < 2 * n; ++i) o[i] += in[i] * gain;
    }
    v.position += n;
    done += n;
    // Short of the end means the request was met in full.
    if (v.position < clipFrames) return;
    if (!v.loop) break;
    v.position = 0;
  }
  // A loop that ends exactly on the clip's last frame gets here already rewound and plays on. An
  // empty clip skips the while loop and finishes at once, even when looping.
  if (clipFrames > 0 && v.loop) return;
  v.state = VoiceState::Stopped;
  v.position = 0;
  // Only counted, since this may be the device's thread, where handlers must not run.
  ++v.pendingFinishes;
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.alive && v.state == VoiceState::Playing) mixVoice(v, out, frames);
  // Clamped once after all voices are added: 0.8 and 0.6 sum to 1.4 and come out as 1.0, while
  // 0.8, 0.6 and -0.5 give 0.9 unclipped.
  for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(size_t frames) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.alive && v.state == VoiceState::Playing) mixVoice(v, nullptr, frames);
}

void Mixer::setEventListener(AudioEventListener listener) {
  std::lock_guard lock(mutex_);
  listener_.swap(listener);
}

void Mixer::dispatchEvents() {
  if (dispatching_) return;  // a finish handler asking again: the outer call goes on
  dispatching_ = true;
  // Clears the flag on every way out, also when a handler throws; otherwise later calls would
  // return at once.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{dispatching_};
  {
    std::lock_guard lock(mutex_);
    // A member, so its capacity is reused. The nested-call guard above keeps it unchanged while
    // the loop below walks it.
    finishedScratch_.clear();
    for (uint32_t i = 0; i < voices_.size(); ++i) {
      Voice& v = voices_[i];
      if (!v.alive || v.pendingFinishes == 0) continue;
      finishedScratch_.push_back({{i, v.generation}, v.pendingFinishes});
      // Cleared before any handler runs, so finishes counted from now on wait for the next call.
      v.pendingFinishes = 0;
    }
  }
  // Handlers may release voices or start plays: look each one up again, outside the lock.
  for (const Finished& f : finishedScratch_) {
    // The count exceeds one when a voice was restarted and ended again between two dispatches.
    for (uint32_t n = 0; n < f.count; ++n) {
      AudioEvent event;
      std::function<void()> handler;
      {
        std::lock_guard lock(mutex_);
        if (f.voice.index >= voices_.size() || !voices_[f.voice.index].alive ||
            voices_[f.voice.index].generation != f.voice.generation)
          break;
        event = eventLocked(AudioEventKind::Finish, f.voice);
        // A copy, so the handler may replace itself or release its voice while it runs.
        handler = voices_[f.voice.index].onFinish;
      }
      emit(event);
      if (handler) handler();
    }
  }
}

// Emits no events and drops finishes still pending; the listener stays. The voices move to a local
// vector that outlives the lock.
void Mixer::reset() {
  std::vector<Voice> old;
  {
    std::lock_guard lock(mutex_);
    for (uint32_t i = 0; i < voices_.size(); ++i) {
      if (!voices_[i].alive) continue;
      // Raised as in releaseVoice(), so handles from before the reset are stale.
      const uint32_t generation = voices_[i].generation + 1;
      old.push_back(std::move(voices_[i]));
      voices_[i] = Voice{};
      voices_[i].generation = generation;
      freeSlots_.push_back(i);
    }
    buses_[0] = Bus{};
    buses_[1] = Bus{};
  }
}

}  // namespace kiosa
