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
  // What a due timer's run tests comes first, together on one cache line.
  struct Timer {
    Handle<Behaviour> owner;
    double due;
    int64_t addedFrame;
    float period;  // < 0: once
    bool dead = false;
    std::string key;
    std::function<void()> fn;
  };
  /// Timers with what the walks read beside them: a cancel reads eight bytes a timer (its owner's
  /// id), and a frame's run eight (when to look at it), not a timer.
  struct Timers {
    std::vector<Timer> timers;
    std::vector<ObjectId> owners;
    std::vector<double> wake;  // due; ended: -inf until its call is let go, then +inf
    size_t ended = 0;          // timers ended since the last compaction
    void push(Timer t);
    /// Ends the live timer at i.
    void end(size_t i);
    /// The ended timer at i lets go of its call and is looked at no more.
    void release(size_t i);
    void eraseDead();
    void clear() {
      timers.clear();
      owners.clear();
      wake.clear();
      ended = 0;
    }
  };
  template <class F>
  void forEachLive(const Behaviour& owner, F&& f);
  Timers timers_;
  Timers added_;  // added during a walk: joins timers_ at its end, so timers_ stays put
  int walking_ = 0;
};

}  // namespace kiosa
