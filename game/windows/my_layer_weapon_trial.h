#pragma once
// The weapon trial ("LayerWeaponTrial"), opened before every second level start: three of four
// offers, one withdrawn at random (the trial gun always when there is none to lend): a gun lent
// free for the coming level, and bonuses to power, bullets and fire rate bought with gold at a
// quarter of the level's reward. Taking the last offer or a tap beside the buttons closes it, and
// the level starts when it has closed.

#include <cstdint>
#include <memory>
#include <string>

#include "content/config/shop_table.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/window/window_notify.h"

class MyLayerWeaponTrial : public Zun::WindowNotify, public kiosa::ui::IPointerClickHandler {
 public:
  /// The withdrawn offer.
  enum Offer { kPower = 1, kBullet = 2, kInterval = 3, kTrialGun = 4 };
  static constexpr float kIconSize = 180;

  /// Row of the offered gun; null when none is offered.
  std::shared_ptr<Zun::cfg::ShopTable> table;
  kiosa::Handle<kiosa::ui::Image> img_icon;
  /// The offered gun's row id; 0 = none.
  int id = 0;
  int removeId = 0;
  kiosa::Handle<kiosa::SceneObject> dialog_trial;
  kiosa::Handle<kiosa::SceneObject> dialog_power;
  kiosa::Handle<kiosa::SceneObject> dialog_bullet;
  kiosa::Handle<kiosa::SceneObject> dialog_interval;
  kiosa::Handle<kiosa::ui::Text> txt_interval_money;
  kiosa::Handle<kiosa::ui::Text> txt_bullet_money;
  kiosa::Handle<kiosa::ui::Text> txt_power_money;
  kiosa::Handle<kiosa::ui::Text> txt_interval;
  kiosa::Handle<kiosa::ui::Text> txt_bullet;
  kiosa::Handle<kiosa::ui::Text> txt_power;
  /// The bonuses offered.
  int interval = 0;
  int bullet = 0;
  int power = 0;
  kiosa::Handle<kiosa::SceneObject> btn_again;
  kiosa::Handle<kiosa::SceneObject> btn_interval;
  kiosa::Handle<kiosa::SceneObject> btn_bullet;
  kiosa::Handle<kiosa::SceneObject> btn_power;
  /// The gold price of one bonus.
  int64_t cost = 0;

  /// userData: the boxed gun id (0 or below: no gun to lend).
  void OnShow(const Zun::Payload& userData) override;
  /// Runs the trial state's callBack: the level starts.
  void OnHide(const Zun::Payload& userData) override;

  /// Lends the offered gun for the coming level.
  void onClick_btn_again();
  void onClick_btn_interval();
  void onClick_btn_bullet();
  void onClick_btn_power();
  /// With `bCheck`, closes only once no offer button is left.
  void onClick_btn_thanks(bool bCheck);
  void onPointerClick(kiosa::ui::PointerEventData& eventData) override;

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  /// Pays `cost` for a bonus: "trial_click", the payment, "trial_sucess"; false without the gold.
  bool buyBonus(const std::string& label);
  bool anyOfferShown() const;
};
