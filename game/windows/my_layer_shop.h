#pragma once
// The skin shop ("LayerShop"): the guns of the shop table as cells on two pages, the selected
// gun's power and price beside its turning preview model, the buy button and the video button.
// Selecting an owned gun equips it at once; buying one equips it, keeps it and presents it in
// "LayerNewItem" (the preview hides while that window shows).

#include <memory>

#include "content/config/shop_table.h"
#include "engine/anim/tween_animation.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kernel/events/t_event_args.h"
#include "ui/window/window_event_args.h"
#include "ui/window/window_logic.h"

class MyLayerShop : public Zun::WindowLogic {
 public:
  /// Cells on the first page; the second holds the next twelve.
  static constexpr int kFirstPage = 6;
  static constexpr int kSecondPageEnd = 18;
  /// Preview models under node_gun_skin, for rows 1 to 9.
  static constexpr int kPreviewModels = 9;

  /// On: rows 1..cannon_count; off: rows 101..100 + cannon_count. Read when the pages fill.
  kiosa::Handle<kiosa::ui::Toggle> toggle_cannon;
  kiosa::Handle<kiosa::Transform> Screen0;
  kiosa::Handle<kiosa::Transform> Screen1;
  kiosa::Handle<kiosa::ui::Button> btn_money;
  kiosa::Handle<kiosa::ui::Button> btn_ad;
  /// The selected row; null until a cell is selected in this filling.
  std::shared_ptr<Zun::cfg::ShopTable> cur_table;
  kiosa::Handle<kiosa::ui::Text> txt_ad;
  kiosa::Handle<kiosa::ui::Text> txt_money;
  kiosa::Handle<kiosa::SceneObject> node_have;
  kiosa::Handle<kiosa::SceneObject> node_content;
  /// Child i - 1 is the preview model of row i.
  kiosa::Handle<kiosa::Transform> node_gun_skin;
  /// The preview's turn; its object is shown and hidden with the preview.
  kiosa::Handle<kiosa::TweenAnimation> node_gun;
  kiosa::Handle<kiosa::ui::Text> txt_sec;

  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;

  /// Buys the selected row; nothing while none is selected.
  void onClick_btn_money();
  /// A rewarded video pays reward_ad_money gold.
  void onClick_btn_ad();
  void onClick_btn_return();

  void onShopSelectChange(Zun::TEventArgs& e);
  void onOpenUIFormSuccess(Zun::ShowWindowSuccessEventArgs& e);
  void onCloseUIFormComplete(Zun::HideWindowCompleteEventArgs& e);

  /// Hides every cell and shows the cells of the rows the toggle picks.
  void fillPages();

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  void setPreviewShown(bool shown);
  void showPreviewOf(int rowId);
};
