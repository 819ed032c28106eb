/*
 * Describes the shop, trial and new-item classes to the runtime registry, so that their fields and
 * button methods can be reached by name. Each entry states the base class, marks the type as a
 * component and then lists its members. The names are string literals: renaming a C++ member
 * leaves the registered name as it was, and the two have to be kept in step by hand.
 */
#include "engine/rt/class_builder.h"
#include "game/register_game_types.h"
#include "game/windows/my_layer_new_item.h"
#include "game/windows/my_layer_shop.h"
#include "game/windows/my_layer_weapon_trial.h"
#include "game/windows/my_layer_weapond_free.h"
#include "game/windows/template_shop_render.h"
#include "ui/node/entity.h"
#include "ui/window/window_logic.h"
#include "ui/window/window_notify.h"

void registerShopTypes(kiosa::rt::Registry& r) {
  using kiosa::rt::ClickHandler;
  // The shop is based on WindowLogic directly, whereas the other three windows here go through
  // WindowNotify. Its three button methods carry the ClickHandler mark.
  r.add<MyLayerShop>("MyLayerShop")
      .base<Zun::WindowLogic>()
      .component()
      .field("toggle_cannon", &MyLayerShop::toggle_cannon)
      .field("Screen0", &MyLayerShop::Screen0)
      .field("Screen1", &MyLayerShop::Screen1)
      .field("btn_money", &MyLayerShop::btn_money)
      .field("btn_ad", &MyLayerShop::btn_ad)
      .field("cur_table", &MyLayerShop::cur_table)
      .field("txt_ad", &MyLayerShop::txt_ad)
      .field("txt_money", &MyLayerShop::txt_money)
      .field("node_have", &MyLayerShop::node_have)
      .field("node_content", &MyLayerShop::node_content)
      .field("node_gun_skin", &MyLayerShop::node_gun_skin)
      .field("node_gun", &MyLayerShop::node_gun)
      .field("txt_sec", &MyLayerShop::txt_sec)
      .method("onClick_btn_money", &MyLayerShop::onClick_btn_money, ClickHandler)
      .method("onClick_btn_ad", &MyLayerShop::onClick_btn_ad, ClickHandler)
      .method("onClick_btn_return", &MyLayerShop::onClick_btn_return, ClickHandler);
  // No click method is listed, since a tap reaches the cell through IPointerClickHandler. The load
  // id iconLoad_ is private and stays out of the registry; the cell manages it itself while
  // drawing and hiding.
  r.add<template_shop_render>("template_shop_render")
      .base<Zun::Entity>()
      .component()
      .field("image_icon", &template_shop_render::image_icon)
      .field("table", &template_shop_render::table)
      .field("img_select", &template_shop_render::img_select);
  r.add<MyLayerNewItem>("MyLayerNewItem")
      .base<Zun::WindowNotify>()
      .component()
      .field("table", &MyLayerNewItem::table)
      .field("img_icon", &MyLayerNewItem::img_icon)
      .method("onClick_btn_again", &MyLayerNewItem::onClick_btn_again, ClickHandler);
  // The four offer buttons take no argument and carry the ClickHandler mark. onClick_btn_thanks
  // takes the bCheck flag and is registered without the mark, so it should not be folded in with
  // the others. Taps beside the buttons come through onPointerClick, which is not registered here.
  r.add<MyLayerWeaponTrial>("MyLayerWeaponTrial")
      .base<Zun::WindowNotify>()
      .component()
      .field("table", &MyLayerWeaponTrial::table)
      .field("img_icon", &MyLayerWeaponTrial::img_icon)
      .field("id", &MyLayerWeaponTrial::id)
      .field("removeId", &MyLayerWeaponTrial::removeId)
      .field("dialog_trial", &MyLayerWeaponTrial::dialog_trial)
      .field("dialog_power", &MyLayerWeaponTrial::dialog_power)
      .field("dialog_bullet", &MyLayerWeaponTrial::dialog_bullet)
      .field("dialog_interval", &MyLayerWeaponTrial::dialog_interval)
      .field("txt_interval_money", &MyLayerWeaponTrial::txt_interval_money)
      .field("txt_bullet_money", &MyLayerWeaponTrial::txt_bullet_money)
      .field("txt_power_money", &MyLayerWeaponTrial::txt_power_money)
      .field("txt_interval", &MyLayerWeaponTrial::txt_interval)
      .field("txt_bullet", &MyLayerWeaponTrial::txt_bullet)
      .field("txt_power", &MyLayerWeaponTrial::txt_power)
      .field("interval", &MyLayerWeaponTrial::interval)
      .field("bullet", &MyLayerWeaponTrial::bullet)
      .field("power", &MyLayerWeaponTrial::power)
      .field("btn_again", &MyLayerWeaponTrial::btn_again)
      .field("btn_interval", &MyLayerWeaponTrial::btn_interval)
      .field("btn_bullet", &MyLayerWeaponTrial::btn_bullet)
      .field("btn_power", &MyLayerWeaponTrial::btn_power)
      .field("cost", &MyLayerWeaponTrial::cost)
      .method("onClick_btn_again", &MyLayerWeaponTrial::onClick_btn_again, ClickHandler)
      .method("onClick_btn_interval", &MyLayerWeaponTrial::onClick_btn_interval, ClickHandler)
      .method("onClick_btn_bullet", &MyLayerWeaponTrial::onClick_btn_bullet, ClickHandler)
      .method("onClick_btn_power", &MyLayerWeaponTrial::onClick_btn_power, ClickHandler)
      .method("onClick_btn_thanks", &MyLayerWeaponTrial::onClick_btn_thanks);
  // The answer flag and the showing counter are private and unregistered; OnShow sets them up for
  // each showing. Here both buttons take no argument, so onClick_btn_thanks has the ClickHandler
  // mark, unlike its namesake in the trial window.
  r.add<MyLayerWeapondFree>("MyLayerWeapondFree")
      .base<Zun::WindowNotify>()
      .component()
      .field("table", &MyLayerWeapondFree::table)
      .field("img_icon", &MyLayerWeapondFree::img_icon)
      .method("onClick_btn_adFree", &MyLayerWeapondFree::onClick_btn_adFree, ClickHandler)
      .method("onClick_btn_thanks", &MyLayerWeapondFree::onClick_btn_thanks, ClickHandler);
}
