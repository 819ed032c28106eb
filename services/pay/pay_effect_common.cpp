/*
 * Puts a credit through a start event, a timed wait and an end event, while the balance itself
 * changes in the caller's callbacks. Credit parks the landing in its currency's slot and starts a
 * routine, and DelayEnded empties the slot through Land. A spend uses no slot and just raises its
 * two events.
 */
#include "services/pay/pay_effect_common.h"

#include "kernel/module/live_module.h"
#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

const Events::EnumEventType& Ids() { return zun::events()->EventType(); }

const std::string& ReduceEvent(WalletCurrency c) {
  return c == WalletCurrency::Gold ? Ids().Money_Reduce_Gold : Ids().Money_Reduce_Diamond;
}

}  // namespace

PayEffectCommon::PayEffectCommon() {
  zun::events()->On(Ids().Game_Exit, TEventHandler::Bind(this, &PayEffectCommon::onGameExit));
  bInitEnd = true;
}

void PayEffectCommon::Shutdown() {
  LandPendingSilently();
  // The event module may already be gone at this point, so it is looked up and checked first.
  if (IEventCommon* events = FindLiveModule<IEventCommon>())
    events->Off(events->EventType().Game_Exit, TEventHandler::Bind(this, &PayEffectCommon::onGameExit));
  ModuleAbstract::Shutdown();
}

void PayEffectCommon::onGameExit(TEventArgs&) { LandPendingSilently(); }

void PayEffectCommon::LandPendingSilently() {
  for (Pending& p : currencies_) {
    StopDelay(p);
    std::optional<CreditLanding> pending = std::move(p.pending);
    // A moved-from optional still counts as holding a value; this reset makes HasPending false and
    // keeps Shutdown from storing again what game exit has stored.
    p.pending.reset();
    if (pending && pending->store) pending->store();
  }
}

void PayEffectCommon::Land(Pending& p) {
  std::optional<CreditLanding> pending = std::move(p.pending);
  p.pending.reset();  // cleared first: the callback may credit again
  if (!pending) return;
  if (pending->store) pending->store();
  if (pending->announce) pending->announce();
}

void PayEffectCommon::StopDelay(Pending& p) {
  if (!p.delay) return;
  if (Loom* loom = zun::loom()) loom->stopRoutine(*p.delay);
  p.delay.reset();
}

void PayEffectCommon::Credit(WalletCurrency currency, double count, CreditLanding landing) {
  Pending& p = state(currency);
  Land(p);
  // Read after Land, so the target includes the credit just landed: with 500 held, 100 pending and
  // 50 new, the announced target is 650.
  const double target = (landing.balance ? landing.balance() : 0) + count;
  p.pending = std::move(landing);
  zun::events()->Event(Ids().Money_AddAnimStart, std::string(CurrencyEventName(currency)), target, fMoneyTweenTime,
                       count);
  StopDelay(p);
  Loom* loom = zun::loom();
  if (!loom) {  // no dispatcher to wait on: the credit lands at once
    DelayEnded(currency);
    return;
  }
  p.delay = loom->startRoutine(Loom::DelayTimeCoroutine([this, currency] { DelayEnded(currency); }, fMoneyTweenTime));
}

void PayEffectCommon::DelayEnded(WalletCurrency currency) {
  Pending& p = state(currency);
  // Dropped before Land, so that a credit made from the callback keeps the id of its own new
  // routine.
  p.delay.reset();
  Land(p);
  zun::events()->Event(Ids().Money_AddAnimEnd, std::string(CurrencyEventName(currency)));
}

void PayEffectCommon::Spent(WalletCurrency currency, double count) {
  zun::events()->Event(Ids().Money_AddAnimEnd, std::string(CurrencyEventName(currency)), count);
  zun::events()->Event(ReduceEvent(currency), count);
}

}  // namespace Zun
