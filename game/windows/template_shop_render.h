#pragma once
// One cell of the skin shop: the gun's icon (the lock while the player's level is below the row's
// condition) and the selection mark. A tap selects an unlocked cell; a cell whose mark shows when
// it is drawn selects itself, so the shop opens on the equipped skin.

#include <memory>

#include "content/config/shop_table.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "kernel/events/t_event_args.h"
#include "ui/node/entity.h"

class template_shop_render : public Zun::Entity, public kiosa::ui::IPointerClickHandler {
 public:
  /// Icon sizes: an unlocked cell's gun; the lock keeps its own size.
  static constexpr float kIconSize = 175;

  kiosa::Handle<kiosa::ui::Image> image_icon;
  /// The row shown; null while hidden.
  std::shared_ptr<Zun::cfg::ShopTable> table;
  kiosa::Handle<kiosa::SceneObject> img_select;

  /// userData: the boxed shop row.
  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  void onPointerClick(kiosa::ui::PointerEventData& eventData) override;

  /// Locked: "LevelNotEnough"; else queues "shop_select_change" with this cell and selects it.
  void onClick();
  bool IsLocked() const;
  /// The mark shows for the selected row, or for the equipped one while nothing is selected.
  bool IsMarked() const;
  void updateSelect();

  void onShopSelectChange(Zun::TEventArgs& e);
  void onShopSkinChange(Zun::TEventArgs& e);

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  void draw();
  void cancelIconLoad();
  int iconLoad_ = 0;
};
