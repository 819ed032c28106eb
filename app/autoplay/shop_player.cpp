/*
 * Buys better guns with taps, one at most per call. openShop weighs the listed offers before
 * entering and starts a new tap count; inShop then chooses again from the shown cells on each
 * call, so one call selects the cell and a later one taps the buy button. The choice is not
 * stored: once the bought gun is owned, chooseSkin passes it over.
 */
#include "app/autoplay/shop_player.h"

#include <memory>
#include <optional>
#include <vector>

#include "app/autoplay/scene_reader.h"
#include "app/autoplay/skin_choice.h"
#include "app/diagnostics/ui_probe.h"
#include "content/config/shop_table.h"
#include "game/state/config_game.h"
#include "game/state/config_local.h"
#include "game/state/skin_ownership.h"
#include "game/windows/my_layer_shop.h"
#include "game/windows/shop_rows.h"
#include "game/windows/template_shop_render.h"

namespace autoplay {
namespace {

constexpr const char* kShop = "LayerShop";
constexpr const char* kNewItem = "LayerNewItem";

SkinOffer offerOf(const Zun::cfg::ShopTable& row) {
  const config_local& local = config_local::instance();
  // Locked means the unlock level is below the row's condition: with condition 5, level 4 is
  // locked and level 5 is not.
  return SkinOffer{row.id, row.hurt, row.cost, local.unlock_level < row.condition, OwnsSkin(local.have_skin_shop_id, row.id)};
}

int equippedHurt() {
  const std::shared_ptr<Zun::cfg::ShopTable> row = ShopRow(config_local::instance().cur_cannon_skin);
  // With no row for the equipped skin the power is 0, so an offer with any positive power beats
  // it.
  return row ? row->hurt : 0;
}

/// The guns the shop lists on its first toggle: rows 1..cannon_count.
std::vector<SkinOffer> listedOffers() {
  std::vector<SkinOffer> offers;
  for (int id = 1; id <= config_game::instance().cannon_count && id <= MyLayerShop::kSecondPageEnd; ++id)
    if (const std::shared_ptr<Zun::cfg::ShopTable> row = ShopRow(id)) offers.push_back(offerOf(*row));
  return offers;
}

/// The shown cells of the open shop.
std::vector<template_shop_render*> shownCells() {
  std::vector<template_shop_render*> cells;
  if (kiosa::SceneObject* root = openWindowRoot(kShop)) root->getComponentsInChildren(cells);
  return cells;
}

}  // namespace

bool ShopPlayer::tapIn(std::string_view window, std::string_view node) { return tapNode(windowNode(window, node)); }

bool ShopPlayer::tapNode(const kiosa::SceneObject* node) {
  const std::optional<kiosa::Vec2> at = tapPoint(node);
  if (!at) return false;
  gesture_.tap(*at);
  ++taps_;
  return true;
}

bool ShopPlayer::openShop() {
  if (opened_ || !chooseSkin(listedOffers(), equippedHurt(), gold())) return false;
  // The visit is marked as used only after a tap that landed, so a covered button is tried again
  // on the next call.
  if (!tapIn("LayerMain", "btn_shop")) return false;
  opened_ = true;
  taps_ = 0;
  return true;
}

bool ShopPlayer::inShop(std::string_view top) {
  if (top == kNewItem) {
    tapIn(kNewItem, "btn_again");
    return true;
  }
  if (top != kShop) return false;
  std::vector<template_shop_render*> cells = shownCells();
  std::vector<SkinOffer> offers;
  for (const template_shop_render* cell : cells)
    if (cell->table) offers.push_back(offerOf(*cell->table));
  // Past the tap limit the choice is dropped, which leads to the return button and ends a purchase
  // that never goes through.
  const std::optional<int> choice = taps_ < kTapLimit ? chooseSkin(offers, equippedHurt(), gold()) : std::nullopt;
  const kiosa::SceneObject* shopRoot = openWindowRoot(kShop);
  const MyLayerShop* shop = shopRoot ? shopRoot->getComponentInChildren<MyLayerShop>() : nullptr;
  if (choice && shop) {
    const int want = *choice;
    if (shop->cur_table && shop->cur_table->id == want) {
      if (tapIn(kShop, "btn_money")) return true;
    } else {
      for (const template_shop_render* cell : cells)
        if (cell->table && cell->table->id == want && tapNode(&cell->gameObject())) return true;
    }
  }
  // Also reached when the wanted cell or the buy button cannot be tapped.
  tapIn(kShop, "btn_return");
  return true;
}

}  // namespace autoplay
