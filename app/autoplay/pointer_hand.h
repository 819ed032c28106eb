#pragma once
// The scripted player's one finger: the window's left mouse button, pushed into PointerInput as
// the events a mouse makes. Events pushed before a frame is stepped are applied in its input
// phase. Screen points are pixels with the origin at the bottom left.

#include "engine/core/math.h"
#include "engine/core/player.h"

namespace autoplay {

class PointerHand {
 public:
  explicit PointerHand(kiosa::Player& player) : player_(player) {}
  ~PointerHand();
  PointerHand(const PointerHand&) = delete;
  PointerHand& operator=(const PointerHand&) = delete;

  /// Moves to `at` and presses the button there.
  void press(kiosa::Vec2 at);
  /// Moves (with the button held or not).
  void moveTo(kiosa::Vec2 at);
  void moveBy(kiosa::Vec2 by) { moveTo(at_ + by); }
  /// Lets the button go where the pointer is.
  void release();

  bool held() const { return held_; }
  kiosa::Vec2 at() const { return at_; }

 private:
  kiosa::Player& player_;
  kiosa::Vec2 at_;
  bool held_ = false;
};

}  // namespace autoplay
