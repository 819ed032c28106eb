/*
 * Draws one shop cell and keeps its mark in step with the shared selection in map_manager. A tap
 * or a marked cell's own drawing goes through onClick, which sends shop_select_change and stores
 * the id; cells listening to that event then refresh their marks. OnShow subscribes and OnHide
 * unsubscribes, so a hidden cell holds neither a row nor a handler.
 */
#include "game/windows/template_shop_render.h"

#include "content/image/i_image_common.h"
#include "engine/core/transform.h"
#include "game/level/map_manager.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "game/windows/shop_rows.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "ui/facade/zun_ui.h"

namespace {

constexpr const char* kLockIcon = "shop_unlock";

// OnShow and OnHide both build their handlers here; each On needs an Off with the same cell and
// member.
Zun::TEventHandler Handler(template_shop_render* cell, void (template_shop_render::*member)(Zun::TEventArgs&)) {
  return Zun::TEventHandler::Bind(cell, member);
}

int SelectedId() {
  const map_manager* manager = map_manager::instance();
  return manager ? manager->shop_select_id : 0;
}

}  // namespace

void template_shop_render::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  table = userData.is<std::shared_ptr<Zun::cfg::ShopTable>>() ? userData.as<std::shared_ptr<Zun::cfg::ShopTable>>() : nullptr;
  Zun::IEventCommon* events = Zun::zun::events();
  events->On(message_key::shop_select_change, Handler(this, &template_shop_render::onShopSelectChange));
  events->On(message_key::shop_skin_change, Handler(this, &template_shop_render::onShopSkinChange));
  kiosa::Transform& t = transform();
  t.setLocalScale({1, 1, 1});
  t.setLocalRotation(kiosa::Quat::identity());
  const kiosa::Vec3 p = t.localPosition();
  // Only the depth is flattened; x and y stay where they were placed.
  t.setLocalPosition({p.x, p.y, 0});
  draw();
}

void template_shop_render::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  // Cancelled before the sprite is cleared, so that a late load cannot put the old icon back.
  cancelIconLoad();
  if (kiosa::ui::Image* icon = image_icon.get()) icon->setSprite({});
  Zun::IEventCommon* events = Zun::zun::events();
  events->Off(message_key::shop_select_change, Handler(this, &template_shop_render::onShopSelectChange));
  events->Off(message_key::shop_skin_change, Handler(this, &template_shop_render::onShopSkinChange));
  table = nullptr;
}

bool template_shop_render::IsLocked() const {
  return table && config_local::instance().unlock_level < table->condition;
}

bool template_shop_render::IsMarked() const {
  if (!table) return false;
  const int selected = SelectedId();
  // Id 0 stands for no selection: with 0 selected and skin 105 equipped, row 105 is marked; once
  // 108 is selected, only 108 is.
  return table->id == selected || (selected == 0 && table->id == config_local::instance().cur_cannon_skin);
}

void template_shop_render::updateSelect() {
  if (kiosa::SceneObject* mark = img_select.get()) mark->setActive(IsMarked());
}

void template_shop_render::draw() {
  if (!table) return;
  updateSelect();
  kiosa::ui::Image* icon = image_icon.get();
  cancelIconLoad();
  if (IsLocked()) {
    if (icon) iconLoad_ = ShowSpriteSized(*icon, kLockIcon);
    // Returning here keeps a locked cell from selecting itself, and from showing the level tip
    // merely by being drawn.
    return;
  }
  if (icon) iconLoad_ = ShowSpriteSized(*icon, SkinIcon(*table), {kIconSize, kIconSize});
  if (IsMarked()) onClick();
}

void template_shop_render::cancelIconLoad() {
  if (iconLoad_ == 0) return;
  if (Zun::IImageCommon* images = Zun::zun::image()) images->CancelLoad(iconLoad_);
  iconLoad_ = 0;
}

void template_shop_render::onPointerClick(kiosa::ui::PointerEventData&) { onClick(); }

void template_shop_render::onClick() {
  if (!table) return;
  if (IsLocked()) {
    Zun::ui::Tip("LevelNotEnough");
    return;
  }
  // The event is queued, so the id stored on the next line is in place when the handlers compare
  // against it.
  Zun::zun::events()->Event(message_key::shop_select_change, kiosa::Handle<template_shop_render>(this));
  if (map_manager* manager = map_manager::instance()) manager->shop_select_id = table->id;
}

void template_shop_render::onShopSelectChange(Zun::TEventArgs&) { updateSelect(); }

void template_shop_render::onShopSkinChange(Zun::TEventArgs&) {
  // Only the selected cell repeats the selection event, so a skin change is announced again for
  // one row.
  if (table && SelectedId() == table->id)
    Zun::zun::events()->Event(message_key::shop_select_change, kiosa::Handle<template_shop_render>(this));
}
