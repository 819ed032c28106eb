/*
 * Plays a gesture as a small state machine, one step per call of busy: tap and drag only press,
 * and the later calls move, release and rest. Taps and drags both end through finish, so the rest
 * follows each of them. A new gesture should start only after busy has returned false, since tap
 * and drag press without looking at the phase.
 */
#include "app/autoplay/gesture.h"

#include <utility>

#include "engine/ui/event_system.h"

namespace autoplay {
namespace {

// A drag ends once the carried point is this close to its goal, or after this many follow-ups.
constexpr float kGoalPixels = 0.75f;
constexpr int kFollowLimit = 12;

}  // namespace

kiosa::Vec2 firstDragStep(kiosa::Vec2 toGoal, float threshold) {
  const float margin = 2;
  if (toGoal.length() >= threshold + margin) return toGoal;
  // With a threshold of 10, a way of (3, 0) is shorter than 12 and becomes (3, 12), while (0, 20)
  // is returned unchanged.
  return {toGoal.x, toGoal.y + threshold + margin};
}

bool Gesture::busy() {
  switch (phase_) {
    case Phase::None:
      return false;
    case Phase::TapUp:
      hand_.release();
      finish();
      return true;
    case Phase::DragFirst:
    case Phase::DragFollow: {
      const std::optional<Track> t = track_();
      if (!t) {
        cancel();
        return true;
      }
      const kiosa::Vec2 error = t->goal - t->carried;
      if (phase_ == Phase::DragFirst) {
        hand_.moveBy(firstDragStep(error, kiosa::ui::EventSystem::get().pixelDragThreshold()));
        phase_ = Phase::DragFollow;
      } else if (error.length() <= kGoalPixels || ++frames_ > kFollowLimit) {
        // Follow-up calls 1 to 12 may move the hand; the 13th lets go wherever the carried point
        // is, so a goal that cannot be reached does not hold the drag forever.
        cancel();
      } else {
        hand_.moveBy(error);
      }
      return true;
    }
    case Phase::Rest:
      // The call that ends the rest still returns true, so a new gesture can start in the next
      // frame at the earliest.
      if (++frames_ >= kRestFrames) phase_ = Phase::None;
      return true;
  }
  return false;
}

void Gesture::tap(kiosa::Vec2 at) {
  hand_.press(at);
  phase_ = Phase::TapUp;
}

void Gesture::drag(kiosa::Vec2 at, Tracker track) {
  hand_.press(at);
  track_ = std::move(track);
  frames_ = 0;
  phase_ = Phase::DragFirst;
}

void Gesture::cancel() {
  if (hand_.held()) hand_.release();
  finish();
}

void Gesture::finish() {
  track_ = nullptr;
  frames_ = 0;
  phase_ = Phase::Rest;
}

}  // namespace autoplay
