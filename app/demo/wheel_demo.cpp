// "wheel": opens prize wheel 0 and prints its countdown; 0.5 s later clicks the video button,
// then prints when the spin starts, the sector the wheel stopped on, and what was won once the
// wallet has credited it.

#include <memory>
#include <string>

#include "app/demo/ads_demo_clock.h"
#include "app/demo/demo.h"
#include "engine/anim/tween_manager.h"
#include "kernel/manager/zun.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"
#include "services/wheel/i_module_dial_turn_core.h"
#include "services/wheel/notify_dial_circle.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace {

// A state machine with at most one transition per frame. A step whose condition is not met yet
// simply breaks and is tried again on the next frame.
class WheelDemo final : public Demo {
 public:
  void start(DemoContext&) override { Zun::zun::module::dialTurn()->ShowDailTurn(0); }

  void frame(DemoContext& context) override {
    Zun::NotifyDialCircle* wheel = shownWheel();
    // The game's wheel closes itself once it has paid: the payout is followed without it.
    if (!wheel && step_ != Step::Paying && step_ != Step::Done) return;
    switch (step_) {
      case Step::Opened:
        // An empty label means the countdown has not been written yet, so the step waits for text
        // before it starts the clock.
        if (const kiosa::ui::Text* label = wheel->FreeTimeText(); label && !label->text().empty()) {
          context.say("free in " + label->text());
          clock_.start(context.player());
          step_ = Step::Counting;
        }
        break;
      case Step::Counting:
        if (!clock_.reached(context.player(), 0.5)) break;
        // The balances are taken before the tap, so that whatever the spin credits shows up as a
        // difference in landed().
        rememberBalances();
        context.tap("btn_ad_free_turn");
        step_ = Step::Asked;
        break;
      case Step::Asked:
        if (!wheel->bIs_playing) break;
        context.say("spin video");
        step_ = Step::Spinning;
        break;
      case Step::Spinning:
        // The angle is final only when no tween is left on the grid, so the sector is not read
        // before that.
        if (!wheel->node_grid || kiosa::tweens().countTweensOf(*wheel->node_grid) > 0) break;
        // A negative index must not reach lGroup_angle; in that case the line is left out and the
        // run goes on.
        if (const int under = wheel->SectorAt(wheel->node_grid->transform().localEulerAngles().z); under >= 0)
          context.say("stopped on group " + std::to_string(wheel->lGroup_angle[size_t(under)].groupId));
        // The result is kept here because the window may have closed by the time the payout lands.
        won_ = wheel->oResult_reward;
        step_ = Step::Paying;
        break;
      case Step::Paying:
        // Without a result there is no credit to wait for, and the step passes to Done without
        // printing.
        if (won_ && !landed()) break;
        if (won_)
          context.say("won " + won_->itemId + " x" + std::to_string(won_->itemNum) + " gold " + Amount(gold_) +
                      " -> " + Amount(pay().GetGold()) + " diamond " + Amount(diamond_) + " -> " +
                      Amount(pay().GetDiamond()));
        step_ = Step::Done;
        break;
      case Step::Done:
        break;
    }
  }

 private:
  enum class Step { Opened, Counting, Asked, Spinning, Paying, Done };

  static Zun::IPayCommon& pay() { return *Zun::zun::pay(); }
  static std::string Amount(double value) { return Zun::Wallet::AmountText(value); }
  // Looked up anew on each frame instead of being stored, because the window can close in between.
  // The cast also gives null when the form carries some other logic.
  static Zun::NotifyDialCircle* shownWheel() {
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow("NotifyDialCircle");
    return form ? dynamic_cast<Zun::NotifyDialCircle*>(form->Logic()) : nullptr;
  }
  void rememberBalances() {
    gold_ = pay().GetGold();
    diamond_ = pay().GetDiamond();
  }
  // A change in either balance counts as the credit: with 100 gold and 5 diamonds remembered, 100
  // and 5 is still waiting, while 100 and 6 has landed.
  bool landed() const { return pay().GetGold() != gold_ || pay().GetDiamond() != diamond_; }

  Step step_ = Step::Opened;
  DemoClock clock_;
  Zun::IModuleDialTurnCore::Row won_;
  double gold_ = 0;
  double diamond_ = 0;
};

}  // namespace

std::unique_ptr<Demo> makeWheelDemo() { return std::make_unique<WheelDemo>(); }
