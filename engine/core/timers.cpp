#include "engine/core/timers.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace kiosa {

void TimerList::add(Behaviour& owner, std::string key, double due, float period, std::function<void()> fn,
                    int64_t frame) {
  (walking_ > 0 ? added_ : timers_).push({Handle<Behaviour>(owner), due, frame, period, false, std::move(key), std::move(fn)});
}

void TimerList::Timers::eraseDead() {
  size_t kept = 0;
  for (size_t i = 0; i < timers.size(); ++i) {
    if (timers[i].dead) continue;
    if (kept != i) {
      timers[kept] = std::move(timers[i]);
      owners[kept] = owners[i];
    }
    ++kept;
  }
  timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(kept), timers.end());
  owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(kept), owners.end());
}

template <class F>
void TimerList::forEachLive(const Behaviour& owner, F&& f) {
  const ObjectId id = owner.id();
  for (Timers* list : {&timers_, &added_})
    for (size_t i = 0; i < list->owners.size(); ++i)
      if (list->owners[i] == id && !list->timers[i].dead) f(list->timers[i]);
}

void TimerList::cancel(const Behaviour& owner, std::string_view key) {
  forEachLive(owner, [key](Timer& t) {
    if (t.key == key) t.dead = true;
  });
}

void TimerList::cancelAll(const Behaviour& owner) {
  forEachLive(owner, [](Timer& t) { t.dead = true; });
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
  size_t dead = 0;
  for (Timer& t : timers_.timers) {
    if (!t.dead) {
      if (t.addedFrame >= time.frameCount || time.time < t.due) continue;
      // A behaviour's timers end with it (see ~Behaviour); the owner is asked after only when a
      // call is due, for one deleted while no player was current.
      if (!t.owner.alive()) t.dead = true;
    }
    if (t.dead) {
      ++dead;
      // An ended call lets go of what it holds; not in a nested walk, whose caller may be running it.
      if (walking_ == 1) t.fn = nullptr;
      continue;
    }
    if (t.period < 0) {
      t.dead = true;
      ++dead;
    } else {
      // At most one call per frame; a timer that fell behind resumes its period from now
      // instead of catching up in a burst (for example while the game is paused).
      t.due += std::max(t.period, 1e-4f);
      if (t.due <= time.time) t.due = time.time + std::max(t.period, 1e-4f);
    }
    guarded("Invoke", t.fn);  // timers_ does not move during the walk
    if (t.dead && walking_ == 1) t.fn = nullptr;
  }
  if (--walking_ > 0) return;
  // Dead timers are skipped by every walk; compacting only once they are the majority keeps the
  // moves of the live ones to a constant share per timer that ends.
  if (dead * 2 > timers_.timers.size()) timers_.eraseDead();
  for (Timer& t : added_.timers) timers_.push(std::move(t));
  added_.clear();
}

}  // namespace kiosa
