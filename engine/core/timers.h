#pragma once
// Delayed and repeating invocations, keyed by owner and name. Timers added while the list is
// being walked run from the next frame; a timer whose owner was destroyed is dropped. Ended
// timers stay in place, skipped, until they outnumber the live ones.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace kiosa {

class Behaviour;
struct FrameTime;

class TimerList {
 public:
  void add(Behaviour& owner, std::string key, double dueTime, float period, std::function<void()> fn,
           int64_t frame);
  void cancel(const Behaviour& owner, std::string_view key);
  void cancelAll(const Behaviour& owner);
  bool has(const Behaviour& owner, std::string_view key) const;
  void run(const FrameTime& time);
  /// The timers still to run (neither cancelled, finished nor dropped).
  size_t count() const;
  void clear() {
    timers_.clear();
    added_.clear();
  }

 private:
  struct Timer {
    Handle<Behaviour> owner;
    std::string key;
    double due;
    float period;  // < 0: once
    std::function<void()> fn;
    int64_t addedFrame;
    bool dead = false;
  };
  template <class F>
  void forEachLive(const Behaviour& owner, F&& f);
  std::vector<Timer> timers_;
  std::vector<Timer> added_;  // added during a walk: joins timers_ at its end, so timers_ stays put
  int walking_ = 0;
};

}  // namespace kiosa
