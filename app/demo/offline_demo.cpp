// "offline": waits for the offline-income dialog's plain-take button to show, prints the amount
// offered and taps the button; once the dialog has closed and the credit has landed, prints the
// gold before and after.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "engine/core/scene_object.h"
#include "kernel/manager/zun.h"
#include "services/offline/base_notify_offline.h"
#include "services/offline/module_offline_config.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace {

class OfflineDemo final : public Demo {
 public:
  void start(DemoContext&) override {}

  void frame(DemoContext& context) override {
    Zun::IWindowCommon* windows = Zun::zun::window();
    Zun::IWindowForm* form = windows ? windows->GetShowWindow(Zun::ModuleOfflineConfig::instance().sWindowName) : nullptr;
    auto* dialog = form ? dynamic_cast<Zun::BaseNotifyOffline*>(form->Logic()) : nullptr;
    if (!tapped_) {
      if (!dialog || !ButtonShown(*dialog)) return;
      tapped_ = true;
      goldBefore_ = Zun::zun::pay()->GetGold();
      context.say("offered " + std::to_string(dialog->iMoney));
      context.tap("btn_thanks");
      return;
    }
    if (reported_ || form) return;
    const double gold = Zun::zun::pay()->GetGold();
    if (gold == goldBefore_) return;
    reported_ = true;
    context.say("gold " + Zun::Wallet::AmountText(goldBefore_) + " -> " + Zun::Wallet::AmountText(gold));
  }

 private:
  static bool ButtonShown(const Zun::BaseNotifyOffline& dialog) {
    const kiosa::SceneObject* button = dialog.btn_thanks.get();
    return button && button->activeInHierarchy() && button->transform().localScale().x >= 1.0f;
  }

  bool tapped_ = false;
  bool reported_ = false;
  double goldBefore_ = 0;
};

}  // namespace

std::unique_ptr<Demo> makeOfflineDemo() { return std::make_unique<OfflineDemo>(); }
