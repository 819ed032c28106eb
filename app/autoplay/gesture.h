#pragma once
// One gesture at a time of the scripted player's hand, played over frames: a tap (press, then
// release in the next frame) or a drag that watches what it carries and follows it until the
// carried point stands on its goal, as a person's eye guides the finger. After each gesture the
// hand rests for the framework's click cool-down.

#include <functional>
#include <optional>

#include "app/autoplay/pointer_hand.h"
#include "engine/core/math.h"

namespace autoplay {

class Gesture {
 public:
  /// Frames a hand rests after a gesture: longer than the 0.3-s click cool-down at 60 Hz.
  static constexpr int kRestFrames = 21;
  /// The carried point and its goal, read anew each frame; nothing when the drag should end.
  struct Track {
    kiosa::Vec2 carried;
    kiosa::Vec2 goal;
  };
  using Tracker = std::function<std::optional<Track>()>;

  explicit Gesture(PointerHand& hand) : hand_(hand) {}

  /// Call before each frame: plays the next step. True while a gesture or the rest runs.
  bool busy();
  /// Starts a tap at `at`.
  void tap(kiosa::Vec2 at);
  /// Starts a drag pressed at `at`, moved by what `track` reads.
  void drag(kiosa::Vec2 at, Tracker track);
  /// Ends a gesture now (the button let go), with a rest.
  void cancel();

 private:
  enum class Phase { None, TapUp, DragFirst, DragFollow, Rest };
  PointerHand& hand_;
  Phase phase_ = Phase::None;
  Tracker track_;
  int frames_ = 0;
  void finish();
};

/// The movement of a drag's first step: the way to the goal, or, when that is shorter than the
/// drag threshold, a step past the threshold (the follow-up steps bring it back).
kiosa::Vec2 firstDragStep(kiosa::Vec2 toGoal, float threshold);

}  // namespace autoplay
