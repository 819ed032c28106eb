#pragma once
// The scripted player at home: on the home window it closes offer windows ("btn_thanks"), buys a
// better skin in the shop when the gold allows (ShopPlayer), merges
// equal blocks of the staging slots, pulls a board block onto a slot holding its level, puts slot
// blocks on free cells (power columns first), buys blocks while the gold and the slots allow, and
// taps "btn_start" (once a visit). One gesture at a time, each after the click cool-down.

#include <optional>

#include "app/autoplay/gesture.h"
#include "app/autoplay/shop_player.h"
#include "engine/core/math.h"
#include "engine/core/player.h"

class prefab_block;

namespace autoplay {

class HomePlayer {
 public:
  /// Frames a visit waits before its first gesture: the window's opening, its first-visit start.
  static constexpr int kSettleFrames = 30;
  /// Gestures on the board in one visit, beyond which the player only starts the level.
  static constexpr int kBoardGestureLimit = 80;

  explicit HomePlayer(PointerHand& hand) : gesture_(hand), shop_(gesture_) {}

  /// Call before each frame while the home window is open and no level is: plays the visit.
  void frame();
  /// Call before each frame otherwise: the next home window is a new visit.
  void away();

 private:
  bool closeOffer();
  bool mergeSlots();
  bool pullBoardBlock();
  bool placeSlotBlock();
  bool buy();
  bool start();
  /// Drags the block's visual onto the slot's centre.
  bool dragOntoSlot(prefab_block& block, const kiosa::Vec2& slotCentre);

  Gesture gesture_;
  ShopPlayer shop_;
  bool visiting_ = false;
  int visitFrames_ = 0;
  int boardGestures_ = 0;
  bool started_ = false;  // "btn_start" tapped in this visit
};

}  // namespace autoplay
