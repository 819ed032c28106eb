/*
 * Buys a locked area when boardFull says the blocks in the slots leave nothing to place, and
 * reports it only after the area is in the unlock list. buy collects the offers of the home
 * window, lets chooseArea pick by price and taps the matching button, while frame looks for the
 * result in later frames. Both work on tapped_, which keeps the last tapped offer until that area
 * is open.
 */
#include "app/autoplay/area_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/placement_order.h"
#include "app/autoplay/scene_reader.h"
#include "app/diagnostics/ui_probe.h"
#include "engine/core/scene_object.h"
#include "game/board/block_buttons.h"
#include "game/state/config_grid_info.h"

namespace autoplay {
namespace {

/// The area buttons shown on the home window, with the button of each offer.
struct ShownArea {
  AreaOffer offer;
  const kiosa::SceneObject* button = nullptr;
};

std::vector<ShownArea> shownAreas() {
  std::vector<ShownArea> shown;
  std::vector<unlock_moneyOrAd*> buttons;
  if (kiosa::SceneObject* root = openWindowRoot("LayerMain")) root->getComponentsInChildren(buttons);
  // Only a button in state 0 counts as an offer for gold; the others are still listed, and
  // chooseArea passes over them.
  for (const unlock_moneyOrAd* button : buttons)
    shown.push_back({AreaOffer{button->id, button->iCost, button->state == 0}, &button->gameObject()});
  return shown;
}

std::vector<std::vector<CellStep>> slotShapes() {
  std::vector<std::vector<CellStep>> shapes;
  for (const Slot& slot : slots())
    if (slot.block) shapes.push_back(shapeOf(*slot.block));
  return shapes;
}

bool isOpen(int area) {
  const std::vector<int>& opened = config_grid_info::instance().unlock_list;
  return std::find(opened.begin(), opened.end(), area) != opened.end();
}

}  // namespace

std::optional<AreaOffer> chooseArea(std::span<const AreaOffer> offers, long long gold) {
  std::optional<AreaOffer> best;
  // With 100 gold and costs of 80, 50, 50 and 120, the 80 is held first, then the first 50
  // replaces it; the second 50 is not lower, and 120 is beyond the wallet.
  for (const AreaOffer& offer : offers)
    if (offer.forGold && offer.cost <= gold && (!best || offer.cost < best->cost)) best = offer;
  return best;
}

void AreaPlayer::frame() {
  if (!tapped_ || !isOpen(tapped_->id)) return;
  say_("autoplay level " + std::to_string(levelNumber()) + " buy area " + std::to_string(tapped_->id) + " cost " +
       std::to_string(tapped_->cost));
  tapped_.reset();
}

bool AreaPlayer::buy() {
  if (!boardFull(config_grid_info::lKeySmallInfo(), slotShapes())) return false;
  const std::vector<ShownArea> shown = shownAreas();
  std::vector<AreaOffer> offers;
  // Offers that a tap cannot reach are dropped before the choice, so a cheap one among them does
  // not keep a dearer, reachable one from being bought.
  for (const ShownArea& area : shown)
    if (tapPoint(area.button)) offers.push_back(area.offer);
  const std::optional<AreaOffer> choice = chooseArea(offers, gold());
  if (!choice) return false;
  // The chosen offer carries no button, so its button is found again by the area's id.
  for (const ShownArea& area : shown)
    if (area.offer.id == choice->id)
      if (const std::optional<kiosa::Vec2> at = tapPoint(area.button)) {
        gesture_.tap(*at);
        tapped_ = *choice;
        return true;
      }
  return false;
}

}  // namespace autoplay
