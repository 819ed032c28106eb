/*
 * Offers up to four extras before a level: a trial gun and three bonuses bought with gold, with
 * one of the four left out at random. OnShow picks the one to omit, sets the shared price and
 * draws the bonus sizes. Each accepted offer is written to TrialData and its button hidden, and
 * the window closes itself once no offer button is left. Hiding, by whatever route, runs the
 * stored action that starts the level, so the choices are in TrialData by then.
 */
#include "game/windows/my_layer_weapon_trial.h"

#include <functional>
#include <vector>

#include "content/config/tables.h"
#include "content/language/i_language_common.h"
#include "engine/core/player.h"
#include "game/state/config_game.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/message_key.h"
#include "game/state/mobclick_key.h"
#include "game/state/trial_data.h"
#include "game/windows/shop_rows.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"
#include "ui/facade/zun_ui.h"

namespace {

// Rows of the trial table that list the possible sizes of each bonus; the same table's row 4 lists
// the trial guns.
constexpr int kPowerRow = 1;
constexpr int kBulletRow = 2;
constexpr int kIntervalRow = 3;

std::string Money(double amount) { return Zun::TMath::FormatCurrency(amount, true, 0); }

/// A uniformly drawn element of a trial row's list; 0, without a draw, for a missing or empty row
/// (the content check refuses both).
int DrawBonus(int rowId) {
  const Zun::cfg::TrialTable* row = game_tables().TbTrial().GetOrDefault(rowId);
  if (!row || row->list_value.empty()) return 0;
  const int index = kiosa::Player::current().random().range(0, static_cast<int>(row->list_value.size()));
  return row->list_value[static_cast<size_t>(index)];
}

void SetShown(kiosa::SceneObject* node, bool shown) {
  if (node) node->setActive(shown);
}

void SetText(kiosa::ui::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

}  // namespace

void MyLayerWeaponTrial::OnShow(const Zun::Payload& userData) {
  WindowNotify::OnShow(userData);
  id = userData.is<int>() ? userData.as<int>() : 0;
  table = nullptr;
  // No gun to lend: the gun is the offer left out, and all three bonuses are shown.
  if (id <= 0) {
    removeId = kTrialGun;
  } else {
    // The upper bound is exclusive; the + 1 lets the gun itself be the one left out.
    removeId = kiosa::Player::current().random().range(kPower, kTrialGun + 1);
    if (removeId != kTrialGun) {
      table = ShopRow(id);
      if (kiosa::ui::Image* icon = img_icon.get()) ShowSpriteSized(*icon, "gun" + std::to_string(id), {kIconSize, kIconSize});
    }
  }
  // A gun whose row is missing cannot be lent.
  const bool lend = removeId != kTrialGun && table;
  SetShown(btn_again.get(), lend);
  SetShown(dialog_trial.get(), lend);
  SetShown(btn_power.get(), removeId != kPower);
  SetShown(dialog_power.get(), removeId != kPower);
  SetShown(btn_bullet.get(), removeId != kBullet);
  SetShown(dialog_bullet.get(), removeId != kBullet);
  SetShown(btn_interval.get(), removeId != kInterval);
  SetShown(dialog_interval.get(), removeId != kInterval);

  // Worked out once per showing and kept, so the price displayed is the amount buyBonus charges.
  cost = TrialBonusCost(config_local::instance(), config_game::instance(), game_tables());
  const std::string price = Money(static_cast<double>(cost));
  for (kiosa::ui::Text* text : {txt_interval_money.get(), txt_bullet_money.get(), txt_power_money.get()}) SetText(text, price);

  Zun::ILanguageCommon* language = Zun::zun::language();
  // All three bonuses are drawn, even the one whose button is hidden. They share the player's
  // random generator, so changing the order changes which bonus gets which draw.
  interval = DrawBonus(kIntervalRow);
  SetText(txt_interval.get(), language->Get("SPEED") + "+" + Money(interval));
  bullet = DrawBonus(kBulletRow);
  SetText(txt_bullet.get(), language->Get("BUTTLE") + "+" + Money(bullet));
  power = DrawBonus(kPowerRow);
  SetText(txt_power.get(), language->Get("POWER") + "+" + Money(power));
}

void MyLayerWeaponTrial::OnHide(const Zun::Payload& userData) {
  WindowNotify::OnHide(userData);
  // A copy: starting the level may reset the trial state, and with it the action.
  const std::function<void()> start = TrialData::instance().callBack;
  if (start) start();
}

void MyLayerWeaponTrial::onClick_btn_again() {
  if (!table) return;
  TrialData& trial = TrialData::instance();
  trial.cur_trial_id = table->id;
  // The count restarts here, so the next start is again the first of a pair and runs without an
  // offer.
  trial.cur_play_count = 0;
  Zun::zun::events()->Event(message_key::trial_id_change);
  // The button must be hidden before the check below, which would otherwise still count this offer
  // as open.
  SetShown(btn_again.get(), false);
  onClick_btn_thanks(true);
}

bool MyLayerWeaponTrial::buyBonus(const std::string& label) {
  Zun::IMobClickCpp* mobClick = Zun::zun::mobClick();
  // Reported before payment, so attempts refused for lack of gold are counted as clicks too.
  if (mobClick) mobClick->Event(mobclick_key::trial_click, label, false, false);
  if (!Zun::zun::pay()->ReduceGold(static_cast<double>(cost), "")) {
    Zun::ui::Tip("MoneyNotEnough");
    return false;
  }
  if (mobClick) mobClick->Event(mobclick_key::trial_sucess, label, false, false);
  return true;
}

void MyLayerWeaponTrial::onClick_btn_interval() {
  if (!buyBonus("interval")) return;
  // Adds to the trial's own bonuses, not to the board's; TrialData::Reset drops them.
  TrialData::instance().gunInfo.shot_interval += interval;
  SetShown(btn_interval.get(), false);
  onClick_btn_thanks(true);
}

void MyLayerWeaponTrial::onClick_btn_bullet() {
  if (!buyBonus("bullet")) return;
  TrialData::instance().gunInfo.bullet_count += bullet;
  SetShown(btn_bullet.get(), false);
  onClick_btn_thanks(true);
}

void MyLayerWeaponTrial::onClick_btn_power() {
  if (!buyBonus("power")) return;
  TrialData::instance().gunInfo.power += power;
  SetShown(btn_power.get(), false);
  onClick_btn_thanks(true);
}

bool MyLayerWeaponTrial::anyOfferShown() const {
  // Only the buttons count, by their own active flag; the dialog nodes are not looked at.
  for (const kiosa::SceneObject* button : {btn_again.get(), btn_interval.get(), btn_bullet.get(), btn_power.get()})
    if (button && button->activeSelf()) return true;
  return false;
}

void MyLayerWeaponTrial::onClick_btn_thanks(bool bCheck) {
  // With bCheck the window stays while an offer remains: of three bonuses, buying two keeps it
  // open and the third closes it. A tap passes false and closes at once.
  if (bCheck && anyOfferShown()) return;
  Hide();
}

void MyLayerWeaponTrial::onPointerClick(kiosa::ui::PointerEventData&) { onClick_btn_thanks(false); }
