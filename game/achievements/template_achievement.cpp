/*
 * Draws one achievement row from the saved progress and the achievement table, and pays out its
 * next tier on a click. OnShow takes the id from the payload and updateView does the drawing, both
 * for the first display and for later refreshes. A claim changes the saved gain count, which is
 * also the index of the next tier in the table's reward and condition lists.
 */
#include "game/achievements/template_achievement.h"

#include <string>

#include "content/image/i_image_common.h"
#include "content/language/i_language_common.h"
#include "game/state/config_anhievement.h"
#include "game/state/message_key.h"
#include "game/state/mobclick_key.h"
#include "game/windows/open_window.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/text/t_string.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"
#include "ui/facade/zun_ui.h"

namespace {

std::string Money(double amount) { return Zun::TMath::FormatCurrency(amount, true, 0); }

}  // namespace

void template_achievement::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  // A payload that is not an int leaves id at 0.
  id = userData.is<int>() ? userData.as<int>() : 0;
  transform().setLocalScale({1, 1, 1});
  updateView();
}

void template_achievement::OnHide(const Zun::Payload& userData) { Entity::OnHide(userData); }

void template_achievement::updateView() {
  const config_anhievement& progress = config_anhievement::instance();
  // Checked before any table access, because a finished achievement has no next tier to index.
  if (progress.IsMaxLevel(id)) {
    table = nullptr;
    Hide();
    return;
  }
  table = config_anhievement::UsableRow(id);
  if (kiosa::ui::Image* icon = img_icon.get()) Zun::zun::image()->SetImgForTarget(icon, "achievement_" + std::to_string(id));
  // The number of tiers already gained is the index of the next one: a count of 2 shows reward[2],
  // the third tier. A negative count is taken as 0.
  const size_t tier = static_cast<size_t>(std::max(progress.getGainCount(id), 0));
  if (kiosa::ui::Text* info = txt_info.get())
    info->setText(Zun::TString::format(Zun::zun::language()->Get("achievement_info" + std::to_string(id)), progress.getInfoValue(id)));
  if (kiosa::ui::Text* money = txt_money.get()) money->setText(Money(table->reward[tier]));
  const bool claimable = progress.IsGainReward(id);
  if (kiosa::ui::Text* gain = txt_gain.get())
    gain->setText(claimable ? Zun::zun::language()->Get("Get") : progress.IsCurValue(id) + "/" + Money(table->condition[tier]));
  if (kiosa::ui::Button* button = btn_gain.get()) button->setInteractable(claimable);
}

void template_achievement::onClick_btn_gain() {
  config_anhievement& progress = config_anhievement::instance();
  // Asked again at the click, since the button's state dates from the last refresh.
  if (!progress.IsGainReward(id)) {
    Zun::ui::Tip("ConditionNotEnough");
    return;
  }
  // Read before the count goes up: with a count of 1 the click pays reward[1], then stores and
  // reports 2.
  const int tier = std::max(progress.getGainCount(id), 0);
  Zun::zun::pay()->AddGold(config_anhievement::UsableRow(id)->reward[static_cast<size_t>(tier)], nullptr, true);
  // Stored and saved before updateView and the change event, so that both work from the new count.
  progress.dAnhievementInfo[id] = tier + 1;
  progress.Save();
  if (Zun::IMobClickCpp* mobClick = Zun::zun::mobClick())
    mobClick->Event(std::string(mobclick_key::achievement_openTarget) + std::to_string(id), tier + 1, false, false);
  updateView();
  Zun::zun::events()->Event(message_key::achievement_gain_change);
  CloseGameWindow("NotifyAchievement");
}
