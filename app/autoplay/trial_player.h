#pragma once
// The scripted player on the weapon trial windows. In "LayerWeaponTrial" it takes the lent gun
// ("btn_again") when offered, buys no bonus and closes the window by a tap beside the buttons. In
// "LayerWeapondFree" it keeps the gun ("btn_adFree") after a won level and declines
// ("btn_thanks") after a lost one. A tap is repeated after a while if the window stays.

#include <optional>
#include <string_view>

#include "app/autoplay/gesture.h"
#include "engine/core/math.h"

namespace autoplay {

class TrialPlayer {
 public:
  /// Frames a window waits before the first tap (its opening) and between two taps.
  static constexpr int kWaitFrames = 30;

  explicit TrialPlayer(PointerHand& hand) : gesture_(hand) {}

  /// Whether the window is one this player handles.
  static bool handles(std::string_view window);
  /// Call before each frame; `top`: the topmost window.
  void frame(std::string_view top);

 private:
  Gesture gesture_;
  int waited_ = 0;
};

/// A point of the trial window that a tap reaches and that lies on none of its buttons.
std::optional<kiosa::Vec2> besideTheButtons();

}  // namespace autoplay
