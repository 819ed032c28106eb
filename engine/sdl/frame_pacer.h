#pragma once
// Keeps a windowed loop at the target frame rate when presenting does not wait for the display
// (no vsync, or a faster display): after each frame, the time left until the next one is due.

namespace kiosa {

class FramePacer {
 public:
  /// `targetFrameRate` frames per second; 0 or less means 60.
  explicit FramePacer(int targetFrameRate);

  double interval() const { return interval_; }
  /// Seconds to wait at `now` (seconds on any steady clock); marks the next frame as due one
  /// interval after the previous due time, or from `now` when the loop fell behind.
  double waitBeforeNext(double now);

 private:
  double interval_;
  double due_ = -1;
};

}  // namespace kiosa
