#include "engine/core/timers.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace kiosa {

void TimerList::add(Behaviour& owner, std::string key, double due, float period, std::function<void()> fn,
                    int64_t frame) {
  (walking_ > 0 ? added_ : timers_).push({Handle<Behaviour>(owner), due, frame, period, false, std::move(key), std::move(fn)});
}

namespace {

constexpr double kNow = -std::numeric_limits<double>::infinity();
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

void TimerList::Timers::push(Timer t) {
  owners.push_back(t.owner.id());
  wake.push_back(t.dead ? kNow : t.due);
  ended += t.dead ? 1 : 0;
  timers.push_back(std::move(t));
}

void TimerList::Timers::end(size_t i) {
  timers[i].dead = true;
  wake[i] = kNow;
  ++ended;
}

void TimerList::Timers::release(size_t i) {
  timers[i].fn = nullptr;
  wake[i] = kNever;
}

void TimerList::Timers::eraseDead() {
  size_t kept = 0;
  for (size_t i = 0; i < timers.size(); ++i) {
    if (timers[i].dead) continue;
    if (kept != i) {
      timers[kept] = std::move(timers[i]);
      owners[kept] = owners[i];
      wake[kept] = wake[i];
    }
    ++kept;
  }
  timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(kept), timers.end());
  owners.resize(kept);
  wake.resize(kept);
  ended = 0;
}

template <class F>
void TimerList::forEachLive(const Behaviour& owner, F&& f) {
  const ObjectId id = owner.id();
  for (Timers* list : {&timers_, &added_})
    for (size_t i = 0; i < list->owners.size(); ++i)
      if (list->owners[i] == id && !list->timers[i].dead) f(*list, i);
}

void TimerList::cancel(const Behaviour& owner, std::string_view key) {
  forEachLive(owner, [key](Timers& list, size_t i) {
    if (list.timers[i].key == key) list.end(i);
  });
}

void TimerList::cancelAll(const Behaviour& owner) {
  forEachLive(owner, [](Timers& list, size_t i) { list.end(i); });
}

bool TimerList::has(const Behaviour& owner, std::string_view key) const {
  auto match = [&](const Timer& t) { return !t.dead && t.owner.id() == owner.id() && t.key == key; };
  return std::ranges::any_of(timers_.timers, match) || std::ranges::any_of(added_.timers, match);
}

size_t TimerList::count() const {
  auto live = [](const Timer& t) { return !t.dead; };
  return static_cast<size_t>(std::ranges::count_if(timers_.timers, live) + std::ranges::count_if(added_.timers, live));
}

void TimerList::run(const FrameTime& time) {
  ++walking_;
  Timers& list = timers_;  // does not move during the walk: additions go to added_
  for (size_t i = 0; i < list.timers.size(); ++i) {
    if (time.time < list.wake[i]) continue;  // not due, or ended and let go
    Timer& t = list.timers[i];
    if (!t.dead) {
      if (t.addedFrame >= time.frameCount) continue;
      // A behaviour's timers end with it (see ~Behaviour); the owner is asked after only when a
      // call is due, for one deleted while no player was current.
      if (!t.owner.alive()) list.end(i);
    }
    if (t.dead) {
      // An ended call lets go of what it holds; not in a nested walk, whose caller may be running it.
      if (walking_ == 1) list.release(i);
      continue;
    }
    if (t.period < 0) {
      list.end(i);
    } else {
      // At most one call per frame; a timer that fell behind resumes its period from now
      // instead of catching up in a burst (for example while the game is paused).
      t.due += std::max(t.period, 1e-4f);
      if (t.due <= time.time) t.due = time.time + std::max(t.period, 1e-4f);
      list.wake[i] = t.due;
    }
    guarded("Invoke", t.fn);
    if (t.dead && walking_ == 1) list.release(i);
  }
  if (--walking_ > 0) return;
  // Ended timers are skipped by every walk; compacting only once they are the majority keeps the
  // moves of the live ones to a constant share per timer that ends.
  if (list.ended * 2 > list.timers.size()) list.eraseDead();
  for (Timer& t : added_.timers) timers_.push(std::move(t));
  added_.clear();
}

}  // namespace kiosa
