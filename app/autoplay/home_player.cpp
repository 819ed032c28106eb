/*
 * Plays a home visit by trying its moves in a fixed order, with at most one new gesture per call.
 * The helpers that return bool answer true once they have started a gesture, which ends the turn;
 * false lets the next move be tried. The shop, achievement and area players work through the same
 * gesture_, so the one busy check in frame paces them all. Drags read their block through a handle
 * in each frame and end when the block is gone.
 */
#include "app/autoplay/home_player.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/autoplay/scene_reader.h"
#include "app/autoplay/trial_player.h"
#include "app/diagnostics/ui_probe.h"
#include "engine/ui/text.h"
#include "game/board/prefab_block.h"
#include "game/state/config_grid_info.h"

namespace autoplay {
namespace {

constexpr const char* kHome = "LayerMain";

// Accepts null, so callers can pass the block of an empty slot. A block whose id has reached
// iMaxButtonLevel is not dragged for a merge.
bool mergeable(const prefab_block* block) { return block && block->id < config_grid_info::iMaxButtonLevel; }

/// The price shown on the buy button: nothing while it shows the ad label or no number.
std::optional<long long> shownPrice() {
  const kiosa::SceneObject* label = windowNode(kHome, "txt_create_block");
  const auto* text = label ? label->getComponent<kiosa::ui::Text>() : nullptr;
  if (!text) return std::nullopt;
  const std::string& shown = text->text();
  long long price = 0;
  const auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
  // The whole text has to be a number: "120" gives 120, while "1,200" or "120 x" gives nothing,
  // and buy then does not tap.
  if (ec != std::errc{} || end != shown.data() + shown.size()) return std::nullopt;
  return price;
}

std::optional<Gesture::Track> trackOntoSlot(const kiosa::Handle<prefab_block>& held, kiosa::Vec2 slotCentre) {
  const prefab_block* block = held.get();
  const kiosa::ui::RectTransform* look = block ? block->visual() : nullptr;
  if (!look) return std::nullopt;
  // When the visual has no screen centre, the slot's own centre stands in for it. A follow-up step
  // then sees a distance of 0 and lets the block go.
  return Gesture::Track{screenCentre(look->gameObject()).value_or(slotCentre), slotCentre};
}

std::optional<Gesture::Track> trackOntoCell(const kiosa::Handle<prefab_block>& held, board::Cell cell) {
  const prefab_block* block = held.get();
  if (!block) return std::nullopt;
  const std::optional<kiosa::Vec2> goal = boardPointForAnchor(*block, cell);
  if (!goal) return std::nullopt;
  return Gesture::Track{screenPointOf(*block), *goal};
}

/// Where to press to pick a block up: its visual's centre, when a press there reaches it.
std::optional<kiosa::Vec2> grip(const prefab_block& block) {
  const kiosa::ui::RectTransform* look = block.visual();
  return look ? tapPoint(&look->gameObject()) : std::nullopt;
}

}  // namespace

void HomePlayer::away() {
  // cancel releases the hand whenever it is held, whoever pressed it. Limiting it to the end of a
  // visit keeps later calls from breaking the presses of the other players.
  if (visiting_) gesture_.cancel();
  visiting_ = false;
  waitsToStart_ = false;
}

void HomePlayer::frame(bool mayStart) {
  if (!visiting_) {
    visiting_ = true;
    visitFrames_ = 0;
    boardGestures_ = 0;
    started_ = false;
    shop_.newVisit();
    achievements_.newVisit();
  }
  waitsToStart_ = false;
  ++visitFrames_;
  achievements_.frame();
  areas_.frame();
  // busy comes first in the condition because it plays the running gesture's next step and must be
  // called every frame, also while the window settles. The claim and area reports stand above this
  // return, so they are said even during a gesture or its rest.
  if (gesture_.busy() || visitFrames_ < kSettleFrames) return;
  const std::string top = topmostWindowName();
  if (TrialPlayer::handles(top)) return;  // the trial player's window
  if (shop_.inShop(top) || achievements_.inWindow(top) || closeOffer()) return;
  if (top != kHome) return;  // another window is over the home screen
  // After the start tap the home window is left alone, but offers, shop and achievements on top of
  // it are still handled above.
  if (started_) return;
  if (achievements_.openWindow() || shop_.openShop()) return;
  // Merging is tried before placing, so equal blocks in the slots are joined before one of them
  // goes to the board. Only drags that began are counted; once 80 are reached, these three moves
  // are skipped and the turn goes on to the purchases.
  if (boardGestures_ < kBoardGestureLimit && (mergeSlots() || pullBoardBlock() || placeSlotBlock())) {
    ++boardGestures_;
    return;
  }
  if (areas_.buy() || buy()) return;
  // The result of start is not needed: without a point to tap, started_ stays false and the next
  // frame tries again.
  if (mayStart)
    start();
  else
    waitsToStart_ = true;
}

bool HomePlayer::closeOffer() {
  const std::string top = topmostWindowName();
  if (top == kHome) return false;
  const std::optional<kiosa::Vec2> at = tapPoint(windowNode(top, "btn_thanks"));
  if (!at) return false;
  gesture_.tap(*at);
  return true;
}

bool HomePlayer::dragOntoSlot(prefab_block& block, const kiosa::Vec2& slotCentre) {
  const std::optional<kiosa::Vec2> at = grip(block);
  if (!at) return false;
  // The tracker runs in later frames, when the references of this call may no longer hold, so it
  // captures copies of the handle and the centre.
  kiosa::Handle<prefab_block> held(&block);
  gesture_.drag(*at, [held, slotCentre] { return trackOntoSlot(held, slotCentre); });
  return true;
}

bool HomePlayer::mergeSlots() {
  const std::vector<Slot> all = slots();
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b) {
      // Each pair is looked at once, and the block of the earlier slot is carried to the later
      // one. Only the first needs the level check, since the second must have the same id.
      if (!mergeable(all[a].block) || !all[b].block || all[a].block->id != all[b].block->id) continue;
      if (const std::optional<kiosa::Vec2> target = screenCentre(all[b].rect->gameObject()))
        if (dragOntoSlot(*all[a].block, *target)) return true;
    }
  return false;
}

bool HomePlayer::pullBoardBlock() {
  const std::vector<Slot> all = slots();
  for (prefab_block* block : boardBlocks()) {
    if (!mergeable(block)) continue;
    for (const Slot& slot : all) {
      // The slot block must match a board block that is still mergeable, so it is below the top
      // level as well.
      if (!slot.block || slot.block->id != block->id) continue;
      if (const std::optional<kiosa::Vec2> target = screenCentre(slot.rect->gameObject()))
        if (dragOntoSlot(*block, *target)) return true;
    }
  }
  return false;
}

bool HomePlayer::placeSlotBlock() {
  for (const Slot& slot : slots()) {
    if (!slot.block) continue;
    const std::optional<board::Cell> cell = choosePlacement(config_grid_info::lKeySmallInfo(), shapeOf(*slot.block));
    const std::optional<kiosa::Vec2> at = grip(*slot.block);
    // A block with no fitting cell, or one a press cannot reach, is passed over so that the next
    // slot gets its turn.
    if (!cell || !at) continue;
    kiosa::Handle<prefab_block> held(slot.block);
    const board::Cell goal = *cell;
    gesture_.drag(*at, [held, goal] { return trackOntoCell(held, goal); });
    return true;
  }
  return false;
}

bool HomePlayer::buy() {
  bool freeSlot = false;
  for (const Slot& slot : slots()) freeSlot = freeSlot || !slot.block;
  const std::optional<long long> price = shownPrice();
  // A price equal to the gold is still paid; an unreadable price or a full row of slots means no
  // purchase.
  if (!freeSlot || !price || *price > gold()) return false;
  const std::optional<kiosa::Vec2> at = tapPoint(windowNode(kHome, "btn_create_block"));
  if (!at) return false;
  gesture_.tap(*at);
  return true;
}

bool HomePlayer::start() {
  const std::optional<kiosa::Vec2> at = tapPoint(windowNode(kHome, "btn_start"));
  if (!at) return false;
  gesture_.tap(*at);
  started_ = true;
  return true;
}

}  // namespace autoplay
