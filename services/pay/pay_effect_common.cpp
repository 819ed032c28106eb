#include "services/pay/pay_effect_common.h"

#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

const Events::EnumEventType& Ids() { return zun::events()->EventType(); }

}  // namespace

PayEffectCommon::PayEffectCommon()
    : gold_{"gold", Ids().Money_Reduce_Gold, std::nullopt, std::nullopt},
      diamond_{"diamond", Ids().Money_Reduce_Diamond, std::nullopt, std::nullopt} {
  zun::events()->On(Ids().Game_Exit, TEventHandler::Bind(this, &PayEffectCommon::onGameExit));
  bInitEnd = true;
}

void PayEffectCommon::Shutdown() {
  LandPendingSilently();
  zun::events()->Off(Ids().Game_Exit, TEventHandler::Bind(this, &PayEffectCommon::onGameExit));
  ModuleAbstract::Shutdown();
}

void PayEffectCommon::onGameExit(TEventArgs&) { LandPendingSilently(); }

void PayEffectCommon::LandPendingSilently() {
  for (Currency* c : {&gold_, &diamond_}) {
    StopDelay(*c);
    std::optional<CreditLanding> pending = std::move(c->pending);
    c->pending.reset();
    if (pending && pending->store) pending->store();
  }
}

void PayEffectCommon::Land(Currency& c) {
  std::optional<CreditLanding> pending = std::move(c.pending);
  c.pending.reset();  // cleared first: the callback may credit again
  if (!pending) return;
  if (pending->store) pending->store();
  if (pending->announce) pending->announce();
}

void PayEffectCommon::StopDelay(Currency& c) {
  if (!c.delay) return;
  if (Loom* loom = zun::loom()) loom->stopRoutine(*c.delay);
  c.delay.reset();
}

void PayEffectCommon::Credit(Currency& c, double count, CreditLanding landing) {
  Land(c);
  const double target = (landing.balance ? landing.balance() : 0) + count;
  c.pending = std::move(landing);
  zun::events()->Event(Ids().Money_AddAnimStart, std::string(c.name), target, fMoneyTweenTime, count);
  StopDelay(c);
  Loom* loom = zun::loom();
  if (!loom) {  // no dispatcher to wait on: the credit lands at once
    DelayEnded(c);
    return;
  }
  c.delay = loom->startRoutine(Loom::DelayTimeCoroutine([this, &c] { DelayEnded(c); }, fMoneyTweenTime));
}

void PayEffectCommon::DelayEnded(Currency& c) {
  c.delay.reset();
  Land(c);
  zun::events()->Event(Ids().Money_AddAnimEnd, std::string(c.name));
}

void PayEffectCommon::Spent(Currency& c, double count) {
  zun::events()->Event(Ids().Money_AddAnimEnd, std::string(c.name), count);
  zun::events()->Event(c.reduceEvent, count);
}

}  // namespace Zun
