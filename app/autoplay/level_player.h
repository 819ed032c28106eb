#pragma once
// The scripted player in a level: presses on the crosshair ("image_sight" of "LayerGame"), drags it
// onto the nearest living enemy of the current wave (or the shown reward box) and holds the
// button, so that the gun fires; every frame it aims again. With nothing to aim at, or once the
// level is over, it lets go. It shares the hand with the other players and lets go only of its
// own press.

#include "app/autoplay/pointer_hand.h"
#include "engine/core/player.h"

namespace autoplay {

class LevelPlayer {
 public:
  LevelPlayer(kiosa::Player& player, PointerHand& hand) : player_(player), hand_(hand) {}

  /// Call before each frame; `shown`: the level window is the topmost window.
  void frame(bool shown);

 private:
  kiosa::Player& player_;
  PointerHand& hand_;
  bool holding_ = false;  // the button is down for the crosshair
};

}  // namespace autoplay
