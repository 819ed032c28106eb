#pragma once
// Frame time as the Player advances it. The virtual clock (Player::step with a chosen delta)
// is the default; a windowed run feeds measured wall-clock deltas into the same path.

#include <cstdint>
#include <functional>

namespace kiosa {

struct FrameTime {
  float deltaTime = 0;          // scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;              // scaled time since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest scaled step fed to fixed updates in one frame
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

/// Wall clock in milliseconds since the Unix epoch, and the local time zone's offset from UTC.
/// Tests inject fixed values; by default they read the system clock.
struct WallClock {
  std::function<int64_t()> nowMs;
  int32_t utcOffsetMinutes = 0;
  static WallClock system();
};

}  // namespace kiosa
