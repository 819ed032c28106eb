#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace kiosa {

void TimerList::add(Behaviour& owner, std::string key, double due, float period, std::function<void()> fn,
                    int64_t frame) {
  timers_.push_back({Handle<Behaviour>(owner), std::move(key), due, period, std::move(fn), frame});
}

void TimerList::cancel(const Behaviour& owner, std::string_view key) {
  for (Timer& t : timers_)
    if (t.owner.id() == owner.id() && t.key == key) t.dead = true;
}

void TimerList::cancelAll(const Behaviour& owner) {
  for (Timer& t : timers_)
    if (t.owner.id() == owner.id()) t.dead = true;
}

bool TimerList::has(const Behaviour& owner, std::string_view key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.dead && t.owner.id() == owner.id() && t.key == key; });
}

void TimerList::run(const FrameTime& time) {
  ++walking_;
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer& t = timers_[i];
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
    std::function<void()> fn = t.period < 0 ? std::move(t.fn) : t.fn;  // t may move if fn adds timers
    guarded("Invoke", fn);
  }
  if (--walking_ == 0) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

}  // namespace kiosa
