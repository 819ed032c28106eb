/*
 * Keeps the clock of the state being played and raises the events that the clock passes. play
 * selects a state, each update adds scaled time to elapsed_, and advance walks the events between
 * the old and new time, handing each one to raise for the listeners. Whatever changes the states,
 * the speed or the state being played must end in refreshPlayback, because update picks its short
 * path from the values cached there. Handlers run in the middle of this and may call back into the
 * animator, so advance compares plays_ after each event and raise postpones erasing listeners.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace kiosa {
namespace {

constexpr int kMaxLoopsPerUpdate = 64;  // a huge step through a tiny looping state stops here

}  // namespace

AnimatorState* Animator::find(std::string_view name) {
  for (AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* Animator::find(std::string_view name) const {
  return const_cast<Animator*>(this)->find(name);
}

bool Animator::addState(std::string name, float length, bool loop, float speed) {
  // Written as a negation so that NaN is refused too. The length must be above zero because
  // normalizedTime and advance divide by it.
  if (!(length > 0) || !std::isfinite(length)) {
    Log::error("Animator on '" + this->name() + "': state '" + name + "' needs a length above 0, not " +
               std::to_string(length) + ".");
    return false;
  }
  if (!(speed >= 0)) {
    Log::error("Animator on '" + this->name() + "': state '" + name + "' has a negative speed.");
    return false;
  }
  AnimatorState fresh{name, length, loop, speed, {}};
  if (AnimatorState* existing = find(name)) {
    fresh.events = std::move(existing->events);
    // A replaced state keeps its events. If it shrinks from 3 to 2 seconds, an event at 2.5 moves
    // to 2, and the order by time still holds.
    for (AnimationEvent& e : fresh.events) e.time = std::min(e.time, length);
    *existing = std::move(fresh);
  } else {
    // This may move the states in memory; current_ is an index and stays valid.
    states_.push_back(std::move(fresh));
  }
  refreshPlayback();
  return true;
}

void Animator::setStates(std::vector<AnimatorState> states) {
  const std::string playing = current_ >= 0 ? states_[static_cast<size_t>(current_)].name : std::string();
  states_.clear();
  current_ = -1;
  for (AnimatorState& s : states) {
    if (!addState(s.name, s.length, s.loop, s.speed)) continue;
    // Events are added one at a time so that addEvent clamps and sorts them.
    for (AnimationEvent& e : s.events) addEvent(s.name, std::move(e));
  }
  for (size_t i = 0; i < states_.size() && !playing.empty(); ++i)
    if (states_[i].name == playing) current_ = static_cast<int>(i);
  // Stops an advance whose handler called this, since its index may no longer fit the new list.
  // elapsed_ is left alone, so a state that remains goes on from the same time.
  ++plays_;
  refreshPlayback();
}

bool Animator::addEvent(std::string_view stateName, AnimationEvent event) {
  AnimatorState* s = find(stateName);
  if (!s) {
    Log::error("Animator on '" + name() + "': no state '" + std::string(stateName) + "' for the event '" + event.name +
               "'.");
    return false;
  }
  event.time = std::clamp(event.time, 0.0f, s->length);
  // Inserts after events of the same time, so those are raised in the order they were added.
  auto at = std::upper_bound(s->events.begin(), s->events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  s->events.insert(at, std::move(event));
  refreshPlayback();
  return true;
}

bool Animator::play(std::string_view stateName, float normalizedTime) {
  AnimatorState* s = find(stateName);
  if (!s) {
    Log::warning("Animator on '" + name() + "': no state named '" + std::string(stateName) + "' to play.");
    return false;
  }
  current_ = static_cast<int>(s - states_.data());
  // A looping state may start beyond its first pass: 1.5 with a length of 2 starts at 3 seconds. A
  // state that does not loop is held to its length on the next line.
  elapsed_ = std::max(0.0f, normalizedTime) * s->length;
  if (!s->loop) elapsed_ = std::min<double>(elapsed_, s->length);
  includeEntry_ = true;
  ++plays_;
  history_.push_back(s->name);
  refreshPlayback();
  return true;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  return static_cast<float>(elapsed_ / states_[static_cast<size_t>(current_)].length);
}

bool Animator::finished() const {
  if (current_ < 0) return false;
  const AnimatorState& s = states_[static_cast<size_t>(current_)];
  return !s.loop && elapsed_ >= s.length;
}

void Animator::setSpeed(float speed) {
  if (!(speed >= 0) || !std::isfinite(speed)) {
    Log::error("Animator on '" + name() + "': speed " + std::to_string(speed) + " must not be negative.");
    return;
  }
  speed_ = speed;
  refreshPlayback();
}

int Animator::addEventListener(EventHandler handler) {
  listeners_.push_back({nextToken_, false, std::move(handler)});
  return nextToken_++;
}

// Only marks the listener, because raise may be walking the list by index. The entry is erased
// when the outermost raise ends.
void Animator::removeEventListener(int token) {
  for (Listener& l : listeners_)
    if (l.token == token) l.removed = true;
}

void Animator::start() {
  if (current_ < 0 && !defaultState_.empty()) play(defaultState_);
}

void Animator::refreshPlayback() {
  const AnimatorState* s = current_ >= 0 ? &states_[static_cast<size_t>(current_)] : nullptr;
  // States that do not loop are left out even without events, since advance has to stop their time
  // at the end.
  timeOnlyLoop_ = s && s->loop && s->events.empty();
  rate_ = s ? static_cast<double>(speed_) * static_cast<double>(s->speed) : 0;
}

void Animator::update() {
  const double seconds = static_cast<double>(Player::current().time().deltaTime);
  if (timeOnlyLoop_) {
    // What advance() works out for such a state, without reading the state.
    elapsed_ += seconds * rate_;
    includeEntry_ = false;
    return;
  }
  advance(seconds * speed_);
}

void Animator::advance(double seconds) {
  if (current_ < 0) return;
  const int index = current_;
  // Used only before the first event is raised, as a handler may move the states in memory; loops
  // and length are copied for the same reason.
  const AnimatorState& s = states_[static_cast<size_t>(index)];
  const bool loops = s.loop;
  const double length = s.length;
  const double from = elapsed_;
  double to = from + seconds * s.speed;
  if (!loops) to = std::min(to, length);
  const bool withEntry = std::exchange(includeEntry_, false);
  // Stored before any handler runs, so handlers see the new time and a play call made by one of
  // them is not overwritten.
  elapsed_ = to;
  if (s.events.empty()) return;  // time only
  const uint64_t play = plays_;
  const int firstLoop = static_cast<int>(std::floor(from / length));
  // elapsed_ has already taken the whole step, so events in passes beyond the cap are not raised
  // later either.
  const int lastLoop = loops ? std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerUpdate) : 0;
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    // By index and re-read: a handler may add states or events.
    for (size_t i = 0; i < states_[static_cast<size_t>(index)].events.size(); ++i) {
      const double at = loop * length + states_[static_cast<size_t>(index)].events[i].time;
      // Events are sorted by time, so the rest of this pass lies beyond the step too.
      if (at > to) break;
      // The step covers times after `from` up to and including `to`, so an event on the border of
      // two updates is raised once. With length 2 and a step from 1.5 to 4.5, an event at 0.5 is
      // raised for 2.5 and 4.5.
      if (at < from || (at == from && !withEntry)) continue;
      const AnimationEvent event = states_[static_cast<size_t>(index)].events[i];
      raise(event);
      if (plays_ != play) return;  // a handler entered another state
    }
  }
}

void Animator::raise(const AnimationEvent& event) {
  // The count is fixed up front: a listener added by a handler first hears the next event.
  const size_t count = listeners_.size();
  ++raising_;
  for (size_t i = 0; i < count; ++i) {
    if (listeners_[i].removed) continue;
    // Copied because a handler that adds a listener may move the list while its own function is
    // running.
    EventHandler fn = listeners_[i].fn;
    guarded("AnimationEvent", [&] { fn(event); });
  }
  if (--raising_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

}  // namespace kiosa
