#pragma once
// A value that moves in a straight line to a target over a duration, after a delay, as it is
// advanced by time steps. It lands exactly on the target when delay + duration have passed.

namespace kiosa {

class Fade {
 public:
  explicit Fade(float value = 0) : value_(value) {}

  float value() const { return value_; }
  float target() const { return running_ ? to_ : value_; }
  bool running() const { return running_; }
  /// Jumps to the value and stops any fade.
  void set(float value) {
    value_ = value;
    running_ = false;
  }
  /// Starts from the current value; a zero duration jumps once the delay is over.
  void start(float target, float duration, float delay) {
    from_ = value_;
    to_ = target;
    duration_ = duration > 0 ? duration : 0;
    delay_ = delay > 0 ? delay : 0;
    elapsed_ = 0;
    running_ = true;
    advance(0);
  }
  void advance(double dt) {
    if (!running_) return;
    elapsed_ += dt;
    const double active = elapsed_ - delay_ + kSlack;
    if (active < 0) return;
    if (active >= duration_) {
      value_ = to_;
      running_ = false;
      return;
    }
    value_ = from_ + (to_ - from_) * static_cast<float>(active / duration_);
  }

 private:
  static constexpr double kSlack = 1e-6;  // sums of float steps fall just short of their total

  float value_;
  float from_ = 0, to_ = 0;
  double duration_ = 0, delay_ = 0, elapsed_ = 0;
  bool running_ = false;
};

}  // namespace kiosa
