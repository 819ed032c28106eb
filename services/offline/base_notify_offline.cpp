/*
 * Offers an amount of gold and pays it at most once per show, either plain or multiplied after a
 * video. OnShow reads the amount and clears the paid flag; the buttons lead to payOnce directly or
 * through askVideo. showSerial_ numbers the shows, so a video's answer from an earlier show is
 * ignored.
 */
#include "services/offline/base_notify_offline.h"

#include <charconv>

#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/utils/t_math.h"
#include "services/offline/module_offline_config.h"
#include "services/pay/i_pay_common.h"
#include "ui/tween/ui_extension.h"

namespace Zun {
namespace {

constexpr float kThanksScaleSeconds = 0.2f;

const ModuleOfflineConfig& Config() { return ModuleOfflineConfig::instance(); }

}  // namespace

int64_t BaseNotifyOffline::AmountOf(const Payload& userData) {
  if (userData.is<int64_t>()) return userData.as<int64_t>();
  // The cast drops the fraction: 12.9 gives 12.
  if (userData.is<double>()) return static_cast<int64_t>(userData.as<double>());
  if (userData.is<std::string>()) {
    const std::string& text = userData.as<std::string>();
    int64_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text must be consumed: "120" gives 120, while "12.5", "120 " or a number too large
    // for 64 bits falls through to the error and 0.
    if (error == std::errc() && end == text.data() + text.size()) return amount;
  }
  zun::log()->Error("BaseNotifyOffline.OnShow: the offered amount is not a whole number: " + userData.describe());
  return 0;
}

void BaseNotifyOffline::OnInit(const Payload& userData) { WindowNotify::OnInit(userData); }

void BaseNotifyOffline::OnShow(const Payload& userData) {
  WindowNotify::OnShow(userData);
  ++showSerial_;
  bPaid_ = false;
  iMoney = AmountOf(userData);
  if (kiosa::ui::Text* label = txt_money.get()) label->setText("$" + TMath::FormatCurrency(static_cast<double>(iMoney), true, 0));
  const bool adGain = Config().bAd_gain;
  if (kiosa::SceneObject* icon = image_ad_icon.get()) icon->setActive(adGain);
  kiosa::SceneObject* thanks = btn_thanks.get();
  if (!thanks || !adGain) return;
  // With the video offer on, the thanks button starts at scale zero and grows to full size only
  // after fThanksTime.
  thanks->transform().setLocalScale({0, 0, 0});
  const kiosa::Handle<kiosa::SceneObject> button = btn_thanks;
  startRoutine(Loom::DelayTimeCoroutine(
      [this, button] {
        // The button is looked up again through its handle because it may be gone after the wait.
        kiosa::SceneObject* target = button.get();
        if (!target) return;
        target->setActive(true);
        startRoutine(UIExtension::FadeToScale(target->transform(), {1, 1, 1}, kThanksScaleSeconds));
      },
      fThanksTime));
}

void BaseNotifyOffline::OnHide(const Payload& userData) { WindowNotify::OnHide(userData); }

void BaseNotifyOffline::payOnce(int64_t amount, const std::string& eventId, const std::string& label) {
  if (bPaid_) return;
  // Set before the payment, so a second click or a late video answer that arrives during these
  // calls cannot pay again.
  bPaid_ = true;
  zun::pay()->AddGold(static_cast<double>(amount), nullptr, true);
  zun::mobClick()->Event(eventId, label, false, false);
  Hide();
}

void BaseNotifyOffline::askVideo(std::function<void()> success, std::function<void()> failure) {
  const kiosa::Handle<BaseNotifyOffline> self(this);
  const int serial = showSerial_;
  // Gives the dialog only while it exists, is still in the show that asked for the video and has
  // not paid; otherwise null.
  auto sameShow = [self, serial]() -> BaseNotifyOffline* {
    BaseNotifyOffline* dialog = self.get();
    return dialog && dialog->showSerial_ == serial && !dialog->bPaid_ ? dialog : nullptr;
  };
  zun::ad()->ShowVideoAd(
      [sameShow, success = std::move(success)] {
        // Success does not require a visible dialog, so a finished video is still paid while it is
        // hidden; the failure path does require it.
        if (sameShow()) success();
      },
      [sameShow, failure = std::move(failure)] {
        if (BaseNotifyOffline* dialog = sameShow(); dialog && dialog->Visible()) failure();
      });
}

void BaseNotifyOffline::onClick_btn_gain() {
  if (bPaid_) return;
  // Without the video offer this button pays the plain amount.
  if (!Config().bAd_gain) {
    onClick_btn_thanks();
    return;
  }
  zun::mobClick()->Event(zun::mobClick()->EventType().Module_Offline_ad_Num, "", false, false);
  // The captured pointer is used only after sameShow has found the dialog alive.
  askVideo([this] { onAdGainCallBack(); }, [this] { onAdGainCallBack_fail(); });
}

void BaseNotifyOffline::onAdGainCallBack() {
  // An amount of 500 with a multiplier of 3 pays 1500.
  payOnce(iMoney * Config().iGain_ad_mul, zun::mobClick()->EventType().Module_Offline_ad_Num, "sucess");
}

void BaseNotifyOffline::onClick_btn_thanks() { payOnce(iMoney, zun::mobClick()->EventType().Module_Offline_Num, ""); }

// Closing pays the plain amount too, so the player does not lose it.
void BaseNotifyOffline::onClick_btn_close() { onClick_btn_thanks(); }

}  // namespace Zun
