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

void TimerList::run(const FrameTime& time) {
  ++walking_;
  for (Timer& t : timers_) {
    if (t.dead) continue;
    if (!t.owner.alive()) {
      t.dead = true;
      continue;
    }
    if (t.addedFrame >= time.frameCount || time.time < t.due) continue;
    if (t.period < 0) {
      t.dead = true;
    } else {
      // At most one call per frame; a timer that fell behind resumes its period from now
      // instead of catching up in a burst (for example while the game is paused).
      t.due += std::max(t.period, 1e-4f);
      if (t.due <= time.time) t.due = time.time + std::max(t.period, 1e-4f);
    }
    guarded("Invoke", t.fn);  // timers_ does not move during the walk
  }
  if (--walking_ > 0) return;
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
  for (Timer& t : added_) timers_.push_back(std::move(t));
  added_.clear();
}

}  // namespace kiosa
