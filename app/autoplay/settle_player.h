#pragma once
// The scripted player on a settlement pop-up ("LayerSettleWin", "LayerSettleLose"): taps
// "btn_get" once a tap reaches it (the fade over), and again after a while if the window stays.

#include <string_view>

#include "app/autoplay/gesture.h"

namespace autoplay {

class SettlePlayer {
 public:
  /// Frames between two taps while the window stays open (the win window waits for its gold).
  static constexpr int kRetapFrames = 90;

  explicit SettlePlayer(PointerHand& hand) : gesture_(hand) {}

  /// Whether the window is a settlement pop-up.
  static bool isSettlement(std::string_view window);
  /// Call before each frame; `top`: the topmost window.
  void frame(std::string_view top);

 private:
  Gesture gesture_;
  int sinceTap_ = kRetapFrames;
};

}  // namespace autoplay
