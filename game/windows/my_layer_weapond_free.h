#pragma once
// The offer to keep the trial gun after its level ("LayerWeapondFree"), for a rewarded video. Its
// other data is the level's result (true: won); either way the settlement of that result follows.

#include <memory>

#include "content/config/shop_table.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui/window/window_notify.h"

class MyLayerWeapondFree : public Zun::WindowNotify {
 public:
  static constexpr float kIconSize = 180;

  /// Row of the trial gun.
  std::shared_ptr<Zun::cfg::ShopTable> table;
  kiosa::Handle<kiosa::ui::Image> img_icon;

  /// userData: the boxed trial gun id; other data: the boxed result.
  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  /// A video, then the gun is owned and equipped and the settlement opens.
  void onClick_btn_adFree();
  /// The trial ends; the settlement opens.
  void onClick_btn_thanks();

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  /// Closes this window and opens "LayerSettleWin" or "LayerSettleLose".
  void toSettlement();

  /// Set by the first button of a showing: a second tap, or a video answer once the window has
  /// moved on, does nothing (a second answer would equip gun 0).
  bool bAnswered = false;
  /// Counts showings, so a video answer arriving after its showing ended is dropped.
  int iShowSerial = 0;
};
