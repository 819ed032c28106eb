#pragma once
// Elapsed time of a UI routine, counted once per frame. A routine that resumes twice in one
// frame (after a next-frame wait, in the routine phase and again at the end of the frame) adds
// the frame's time only at the first of the two.

#include <cstdint>

#include "engine/core/player.h"

namespace Zun {

class FrameClock {
 public:
  enum class Time { Real, Game };

  explicit FrameClock(Time time) : time_(time) {}

  /// Adds this frame's time (real or game) unless it was added already; gives the total.
  float Tick() {
    const kiosa::FrameTime& t = kiosa::Player::current().time();
    if (t.frameCount != lastFrame_) {
      lastFrame_ = t.frameCount;
      elapsed_ += time_ == Time::Real ? t.unscaledDeltaTime : t.deltaTime;
    }
    return elapsed_;
  }
  float Elapsed() const { return elapsed_; }

 private:
  Time time_;
  float elapsed_ = 0;
  int64_t lastFrame_ = -1;
};

}  // namespace Zun
