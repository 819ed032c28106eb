#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace kiosa {

void TimerList::add(Behaviour& owner, std::string key, double due, float period, std::function<void()> fn,
                    int64_t frame) {
  (walking_ > 0 ? added_ : timers_)
      .push_back({Handle<Behaviour>(owner), std::move(key), due, period, std::move(fn), frame});
}

template <class F>
void TimerList::forEachLive(const Behaviour& owner, F&& f) {
  for (std::vector<Timer>* list : {&timers_, &added_})
    for (Timer& t : *list)
      if (!t.dead && t.owner.id() == owner.id()) f(t);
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
  return std::ranges::any_of(timers_, match) || std::ranges::any_of(added_, match);
}

size_t TimerList::count() const {
  auto live = [](const Timer& t) { return !t.dead; };
  return static_cast<size_t>(std::ranges::count_if(timers_, live) + std::ranges::count_if(added_, live));
}

void TimerList::run(const FrameTime& time) {
  ++walking_;
  size_t dead = 0;
  for (Timer& t : timers_) {
    if (!t.dead && !t.owner.alive()) t.dead = true;
    if (t.dead) {
      ++dead;
      // An ended call lets go of what it holds; not in a nested walk, whose caller may be running it.
      if (walking_ == 1) t.fn = nullptr;
      continue;
    }
    if (t.addedFrame >= time.frameCount || time.time < t.due) continue;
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
  if (dead * 2 > timers_.size()) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
  for (Timer& t : added_) timers_.push_back(std::move(t));
  added_.clear();
}

}  // namespace kiosa
