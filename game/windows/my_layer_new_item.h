#pragma once
// The pop-up that presents a gun just bought ("LayerNewItem"): its icon; "btn_again" or a tap
// anywhere closes it.

#include <memory>

#include "content/config/shop_table.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "ui/window/window_notify.h"

class MyLayerNewItem : public Zun::WindowNotify, public kiosa::ui::IPointerClickHandler {
 public:
  static constexpr float kIconSize = 160;

  /// The row bought.
  std::shared_ptr<Zun::cfg::ShopTable> table;
  kiosa::Handle<kiosa::ui::Image> img_icon;

  /// userData: the boxed row id.
  void OnShow(const Zun::Payload& userData) override;
  void onClick_btn_again();
  void onPointerClick(kiosa::ui::PointerEventData& eventData) override;

 protected:
  bool isCheckNodeName() const override { return false; }
};
