#pragma once
// The scripted player and the achievements: on the home window, while the red dot
// ("img_red_achieve") shows, it taps "btn_achieve"; in "NotifyAchievement" it taps the gain button
// of the first claimable tier (the claim closes the window, and the dot brings it back for the
// next one) or, with none claimable, closes the window by a tap beside its gain buttons. A claim
// is said once it is counted: "autoplay level L claim achievement A tier T reward R". It shares
// the home player's hand.

#include <optional>
#include <string_view>

#include "app/autoplay/gesture.h"
#include "app/autoplay/say.h"

namespace autoplay {

class AchievementPlayer {
 public:
  /// Openings of the window in one home visit, beyond which the player leaves the dot alone.
  static constexpr int kOpenLimit = 12;

  AchievementPlayer(Gesture& gesture, Say say) : gesture_(gesture), say_(std::move(say)) {}

  /// A new home visit.
  void newVisit();
  /// Call before each frame: says the claim tapped last once the progress counts it.
  void frame();
  /// Plays a step while the achievements window is `top`; true when it did or waits there.
  bool inWindow(std::string_view top);
  /// On the home window: opens the achievements while the red dot shows; true when it tapped.
  bool openWindow();

 private:
  struct Claim {
    int id = 0;
    int tier = 0;  // claimed before the tap
    long long reward = 0;
  };
  Gesture& gesture_;
  Say say_;
  int openings_ = 0;
  bool nothingToClaim_ = false;  // an opening found no claimable tier in this visit
  std::optional<Claim> tapped_;
};

}  // namespace autoplay
