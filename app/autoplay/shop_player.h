#pragma once
// The scripted player and the skin shop: at home, when the gold pays for a better skin than the
// equipped one (see chooseSkin), it taps "btn_shop" (once a visit); in "LayerShop" it taps the
// chosen skin's cell, then "btn_money"; it closes "LayerNewItem" with "btn_again" and leaves the
// shop by "btn_return" once nothing more is worth buying. It shares the home player's hand.

#include <string_view>

#include "app/autoplay/gesture.h"
#include "engine/core/scene_object.h"

namespace autoplay {

class ShopPlayer {
 public:
  /// Taps in one opening of the shop, beyond which the player leaves it.
  static constexpr int kTapLimit = 12;

  explicit ShopPlayer(Gesture& gesture) : gesture_(gesture) {}

  /// A new home visit: the shop may be opened once more.
  void newVisit() { opened_ = false; }
  /// Plays a step while the shop or its pop-up is `top`; true when it did or waits there.
  bool inShop(std::string_view top);
  /// On the home window: opens the shop when a skin is worth buying; true when it tapped.
  bool openShop();

 private:
  Gesture& gesture_;
  bool opened_ = false;  // "btn_shop" tapped in this visit
  int taps_ = 0;         // taps in this opening
  bool tapIn(std::string_view window, std::string_view node);
  bool tapNode(const kiosa::SceneObject* node);
};

}  // namespace autoplay
