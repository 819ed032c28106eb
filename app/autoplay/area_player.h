#pragma once
// The scripted player and the board's locked areas: on the home window, when the board is full
// (see boardFull), it taps the unlock button of the cheapest area sold for gold that the wallet
// pays. An area is said once it is open: "autoplay level L buy area A cost C". It shares the home
// player's hand.

#include <optional>
#include <span>

#include "app/autoplay/gesture.h"
#include "app/autoplay/say.h"

namespace autoplay {

/// A shown area button.
struct AreaOffer {
  int id = 0;
  long long cost = 0;
  bool forGold = false;  // not a video or level unlock
};

/// The area to buy: the cheapest one for gold within `gold` (the first of equal prices); nothing
/// when there is none.
std::optional<AreaOffer> chooseArea(std::span<const AreaOffer> offers, long long gold);

class AreaPlayer {
 public:
  AreaPlayer(Gesture& gesture, Say say) : gesture_(gesture), say_(std::move(say)) {}

  /// Call before each frame: says the area tapped last once it is open.
  void frame();
  /// On the home window: buys an area when the board is full; true when it tapped.
  bool buy();

 private:
  Gesture& gesture_;
  Say say_;
  std::optional<AreaOffer> tapped_;
};

}  // namespace autoplay
