/*
 * Fills two pages with cells, one per shop row, and reacts to the cell the player selects. A
 * shop_select_change event carries the cell; its row is kept in cur_table, which the buy button
 * later reads. Selection and purchase both write the equipped skin to config_local, announce it
 * and save. The window also listens for other windows opening and closing, to hide its preview
 * model behind the new-item pop-up. The subscriptions made in OnShow are undone in OnHide.
 */
#include "game/windows/my_layer_shop.h"

#include <string>

#include "content/audio/i_audio_common.h"
#include "content/language/i_language_common.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/rt/registry.h"
#include "game/board/ad_routes.h"
#include "game/level/map_manager.h"
#include "game/state/config_game.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "game/state/mobclick_key.h"
#include "game/state/skin_ownership.h"
#include "game/windows/open_window.h"
#include "game/windows/shop_rows.h"
#include "game/windows/template_shop_render.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"
#include "ui/facade/zun_ui.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace {

constexpr const char* kNewItemWindow = "LayerNewItem";
constexpr const char* kCellTemplate = "template_shop_render";
constexpr int kSecondRange = 100;

// Subscribing and unsubscribing each build their handler through this helper, so removal relies on
// two bindings of the same object and method being equal.
Zun::TEventHandler SelectHandler(MyLayerShop* shop) {
  return Zun::TEventHandler::Bind(shop, &MyLayerShop::onShopSelectChange);
}
Zun::EventHandler<Zun::ShowWindowSuccessEventArgs> OpenedHandler(MyLayerShop* shop) {
  return Zun::EventHandler<Zun::ShowWindowSuccessEventArgs>::Bind(shop, &MyLayerShop::onOpenUIFormSuccess);
}
Zun::EventHandler<Zun::HideWindowCompleteEventArgs> ClosedHandler(MyLayerShop* shop) {
  return Zun::EventHandler<Zun::HideWindowCompleteEventArgs>::Bind(shop, &MyLayerShop::onCloseUIFormComplete);
}

std::string Money(double amount) { return Zun::TMath::FormatCurrency(amount, true, 0); }

void SetShown(kiosa::SceneObject* node, bool shown) {
  if (node) node->setActive(shown);
}

}  // namespace

void MyLayerShop::OnShow(const Zun::Payload& userData) {
  WindowLogic::OnShow(userData);
  Zun::zun::events()->On(message_key::shop_select_change, SelectHandler(this));
  Zun::IWindowCommon* window = Zun::zun::window();
  window->AddOpenUIFormSuccess(OpenedHandler(this));
  window->AddCloseUIFormComplete(ClosedHandler(this));
  fillPages();
}

void MyLayerShop::OnHide(const Zun::Payload& userData) {
  WindowLogic::OnHide(userData);
  Zun::zun::events()->Off(message_key::shop_select_change, SelectHandler(this));
  // Unlike in OnShow, the window service may be absent here, in which case there is nothing to
  // unsubscribe from.
  if (Zun::IWindowCommon* window = Zun::zun::window()) {
    window->RemoveOpenUIFormSuccess(OpenedHandler(this));
    window->RemoveCloseUIFormComplete(ClosedHandler(this));
  }
}

void MyLayerShop::fillPages() {
  setPreviewShown(true);
  if (kiosa::TweenAnimation* turn = node_gun.get()) {
    if (!turn->hasTween()) turn->CreateTween();
    turn->Play();
  }
  // The remembered selection and cur_table are cleared before new cells appear, so a row from the
  // previous filling cannot be bought.
  if (map_manager* manager = map_manager::instance()) manager->shop_select_id = 0;
  cur_table = nullptr;
  Zun::IPrefabCommon* prefabs = Zun::zun::prefab();
  // Old cells are removed first; otherwise a refill would add its cells to those already on the
  // pages.
  for (kiosa::Transform* page : {Screen0.get(), Screen1.get()})
    if (page) prefabs->HideEntityByGameObj(&page->gameObject());

  const config_game& tuning = config_game::instance();
  // Without a toggle the shop falls back to rows 1 and up.
  const bool guns = !toggle_cannon.get() || toggle_cannon->isOn();
  // With cannon_count 9, cells 1 to 6 go to Screen0 and 7 to 9 to Screen1. A count above 18 is cut
  // at 18.
  for (int i = 1; i <= tuning.cannon_count && i <= kSecondPageEnd; ++i) {
    kiosa::Transform* page = i <= kFirstPage ? Screen0.get() : Screen1.get();
    if (!page) continue;
    // With the toggle off, cell 3 shows row 103.
    const int id = guns ? i : kSecondRange + i;
    std::shared_ptr<Zun::cfg::ShopTable> row = ShopRow(id);
    if (!row) {
      Zun::zun::log()->Error("MyLayerShop: the shop table has no row " + std::to_string(id));
      continue;
    }
    prefabs->ShowPrefab(kCellTemplate, &page->gameObject(), kiosa::rt::registry().box(row));
  }
  // The cast drops the fraction, so 1000.0 reads "1000" and not "1000.000000".
  if (kiosa::ui::Text* reward = txt_ad.get()) reward->setText(std::to_string(static_cast<int64_t>(tuning.reward_ad_money)));
}

void MyLayerShop::onShopSelectChange(Zun::TEventArgs& e) {
  const Zun::Payload& payload = e.GetOneData();
  // Any payload other than a cell handle is ignored, and so is a cell without a row; the earlier
  // selection then stays.
  if (!payload.is<kiosa::Handle<template_shop_render>>()) return;
  template_shop_render* cell = payload.as<kiosa::Handle<template_shop_render>>().get();
  if (!cell || !cell->table) return;
  cur_table = cell->table;
  const Zun::cfg::ShopTable& row = *cur_table;
  if (kiosa::ui::Text* power = txt_sec.get())
    power->setText(Zun::zun::language()->Get("POWER") + ":" + std::to_string(row.hurt));
  showPreviewOf(row.id);

  config_local& local = config_local::instance();
  const bool owned = OwnsSkin(local.have_skin_shop_id, row.id);
  if (kiosa::ui::Button* buy = btn_money.get()) buy->setInteractable(!owned);
  SetShown(node_have.get(), owned);
  SetShown(node_content.get(), !owned);
  // Selecting the skin already equipped neither raises the event nor saves again.
  if (owned && local.cur_cannon_skin != row.id) {
    local.cur_cannon_skin = row.id;
    // Sent at once, after the new id is in place, so listeners that read config_local find the new
    // skin.
    Zun::zun::events()->EventNow(message_key::cannon_skin_change);
    local.Save();
  }
  if (kiosa::ui::Text* price = txt_money.get()) price->setText(Money(row.cost));
}

void MyLayerShop::onClick_btn_money() {
  // A filling forgets the earlier selection: nothing is bought before a cell is selected.
  if (!cur_table) return;
  // A copy of the pointer keeps the row alive and unchanged through the immediate events below,
  // even if a handler replaces cur_table.
  const std::shared_ptr<Zun::cfg::ShopTable> row = cur_table;
  config_local& local = config_local::instance();
  // Ownership is checked again at the click, since the button's state dates from the last
  // selection; an owned skin is never paid for twice.
  if (OwnsSkin(local.have_skin_shop_id, row->id)) {
    if (kiosa::ui::Button* buy = btn_money.get()) buy->setInteractable(false);
    return;
  }
  // Payment comes before any change to the progress, so a refusal leaves the equipped and owned
  // skins untouched.
  if (!Zun::zun::pay()->ReduceGold(row->cost, "")) {
    Zun::ui::Tip("MoneyNotEnough");
    return;
  }
  Zun::IEventCommon* events = Zun::zun::events();
  local.cur_cannon_skin = row->id;
  events->EventNow(message_key::cannon_skin_change);
  // Appending keeps the format OwnsSkin expects: "1," becomes "1,4," after buying row 4. The
  // trailing comma must stay, or the next id would run into this one.
  local.have_skin_shop_id += std::to_string(row->id) + ",";
  local.Save();
  // Raised after the id is in the owned list and saved, so listeners that test ownership see the
  // purchase.
  events->EventNow(message_key::shop_skin_change);
  if (Zun::IMobClickCpp* mobClick = Zun::zun::mobClick()) mobClick->Event(mobclick_key::Shop, row->id, false, false);
  OpenGameWindow(kNewItemWindow, row->id);
}

void MyLayerShop::onClick_btn_ad() {
  // The reward callback captures nothing, so it does not depend on this window still existing when
  // the video ends.
  game_ads::ShowVideoAd(
      [] {
        if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play("buy_sucess");
        Zun::zun::pay()->AddGold(config_game::instance().reward_ad_money, nullptr, true);
      },
      [] {});
}

void MyLayerShop::onClick_btn_return() { Hide(); }

void MyLayerShop::onOpenUIFormSuccess(Zun::ShowWindowSuccessEventArgs& e) {
  // Matches the window by name anywhere in its path, so other windows opening over the shop leave
  // the preview alone.
  if (e.Form() && e.Form()->Path().find(kNewItemWindow) != std::string::npos) setPreviewShown(false);
}

void MyLayerShop::onCloseUIFormComplete(Zun::HideWindowCompleteEventArgs& e) {
  if (e.Path().find(kNewItemWindow) != std::string::npos) setPreviewShown(true);
}

void MyLayerShop::setPreviewShown(bool shown) {
  if (kiosa::TweenAnimation* turn = node_gun.get()) turn->gameObject().setActive(shown);
}

void MyLayerShop::showPreviewOf(int rowId) {
  kiosa::Transform* skins = node_gun_skin.get();
  if (!skins) return;
  kiosa::SceneObject& models = skins->gameObject();
  // Switches on the one matching model and the rest off. A row beyond the models, such as 103,
  // leaves them all hidden.
  for (int i = 1; i <= kPreviewModels && i <= models.childCount(); ++i) models.child(i - 1)->setActive(i == rowId);
}
