#pragma once
// Real time since a demo's start, for demos that act after a wait.

#include "engine/core/player.h"

class DemoClock {
 public:
  void start(const kiosa::Player& player) { start_ = player.time().realtimeSinceStartup; }
  /// True once, on the first frame at least `seconds` after the start.
  bool reached(const kiosa::Player& player, double seconds) {
    if (fired_ || player.time().realtimeSinceStartup - start_ < seconds) return false;
    fired_ = true;
    return true;
  }

 private:
  double start_ = 0;
  bool fired_ = false;
};
