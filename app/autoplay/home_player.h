#pragma once
// The scripted player at home: on the home window it closes offer windows ("btn_thanks"), claims
// achievement tiers while the red dot shows (AchievementPlayer), buys a better skin in the shop
// when the gold allows (ShopPlayer), merges equal blocks of the staging slots, pulls a board block
// onto a slot holding its level, puts slot blocks on free cells (power columns first), buys an
// area when the board is full (AreaPlayer), buys blocks while the gold and the slots allow, and
// taps "btn_start" (once a visit) unless told to wait there. One gesture at a time, each after
// the click cool-down.

#include <optional>

#include "app/autoplay/achievement_player.h"
#include "app/autoplay/area_player.h"
#include "app/autoplay/gesture.h"
#include "app/autoplay/say.h"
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

  HomePlayer(PointerHand& hand, const Say& say) : gesture_(hand), shop_(gesture_), achievements_(gesture_, say), areas_(gesture_, say) {}

  /// Call before each frame while the home window is open and no level is: plays the visit.
  /// Without `mayStart` it does everything but the start tap.
  void frame(bool mayStart = true);
  /// In the last frame the visit had nothing left to do but the start tap, and held it back.
  bool waitsToStart() const { return waitsToStart_; }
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
  AchievementPlayer achievements_;
  AreaPlayer areas_;
  bool visiting_ = false;
  int visitFrames_ = 0;
  int boardGestures_ = 0;
  bool started_ = false;  // "btn_start" tapped in this visit
  bool waitsToStart_ = false;
};

}  // namespace autoplay
