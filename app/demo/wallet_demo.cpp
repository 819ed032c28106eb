// "wallet": credits 250 gold and 5 diamonds and spends 50 gold at once, prints each wallet event
// as it is delivered, and the balances once both credits have landed.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "kernel/module/live_module.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"

namespace {

class WalletDemo final : public Demo {
 public:
  // The handlers capture this, so they must come off before the demo goes. The event module may
  // already be gone by then, and there is nothing left to unsubscribe from.
  ~WalletDemo() override {
    Zun::IEventCommon* events = Zun::FindLiveModule<Zun::IEventCommon>();
    if (!events) return;
    for (const std::string& id : Zun::Wallet::EventIds()) events->Off(id, handler(id));
  }

  void start(DemoContext& context) override {
    context_ = &context;
    Zun::IPayCommon* pay = Zun::zun::pay();
    // Subscribing comes before the credits, so that no event they raise is missed.
    for (const std::string& id : Zun::Wallet::EventIds()) Zun::zun::events()->On(id, handler(id));
    pay->AddGold(250, [this] { landed(); }, false);
    pay->AddDiamond(5, [this] { landed(); }, false);
    pay->ReduceGold(50, "demo");
  }

 private:
  // Keyed by this and the id, since the destructor passes Off a newly built handler that has to
  // match the one given to On.
  Zun::TEventHandler handler(const std::string& id) {
    return Zun::TEventHandler::Keyed(this, id, [this](Zun::TEventArgs& e) { context_->say(Zun::Wallet::EventText(e)); });
  }
  // Both credits call this: the first raises landed_ to 1 and returns, the second raises it to 2
  // and prints.
  void landed() {
    if (++landed_ < 2) return;
    Zun::IPayCommon* pay = Zun::zun::pay();
    context_->say("gold=" + Zun::Wallet::AmountText(pay->GetGold()) +
                  " diamond=" + Zun::Wallet::AmountText(pay->GetDiamond()));
  }

  DemoContext* context_ = nullptr;
  int landed_ = 0;
};

}  // namespace

std::unique_ptr<Demo> makeWalletDemo() { return std::make_unique<WalletDemo>(); }
