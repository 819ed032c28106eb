/*
 * Shows the pay module's balances in two labels, either straight from the module or through a
 * routine that counts one label up. Enabling refreshes both labels and then subscribes to the two
 * money events; disabling unsubscribes. A start event launches the count, and the end event
 * replaces the counted text with the real balance.
 */
#include "services/widgets/layout_coin_and_diamond.h"

#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"
#include "ui/tween/ui_extension.h"

namespace Zun {
namespace {

constexpr const char* kGold = "gold";
constexpr const char* kDiamond = "diamond";

template <class Label>
void ShowAmount(const kiosa::Handle<Label>& label, double amount) {
  if (label) label->setText(TMath::FormatCurrency(amount, true, 0));
}

}  // namespace

// The tests are negative so that "" or an unknown string refreshes both labels, while "gold" skips
// the diamonds and "diamond" the gold.
template <class Label>
void LayoutMoneyBar<Label>::UpdateMoneyText(const std::string& sTypeString) {
  IPayCommon* pay = zun::pay();
  if (!pay) return;
  if (sTypeString != kDiamond) ShowAmount(LblGoldCount, pay->GetGold());
  if (sTypeString != kGold) ShowAmount(LblDiamondCount, pay->GetDiamond());
}

template <class Label>
void LayoutMoneyBar<Label>::onEvent_ItemAddAnimStart(TEventArgs& eventArgs) {
  const std::string currency = eventArgs.OneData<std::string>();
  const double target = eventArgs.TwoData<double>();
  const float duration = eventArgs.ThreeData<float>();
  const double amount = eventArgs.FourData<double>();
  // Stops a running count whichever label it drives, so two routines never write to one label.
  this->stopAllRoutines();
  // A currency other than "gold" lands on the diamond label.
  const kiosa::Handle<Label>& label = currency == kGold ? LblGoldCount : LblDiamondCount;
  if (!label) return;
  this->startRoutine(UIExtension::FadeTextToValue(*label, target, duration, amount));
}

template <class Label>
void LayoutMoneyBar<Label>::onEvent_ItemAddAnimEnd(TEventArgs& eventArgs) {
  const Payload& currency = eventArgs.GetOneData();
  // An event without a payload is read as "", which refreshes both labels.
  UpdateMoneyText(currency.empty() ? std::string() : eventArgs.OneData<std::string>());
}

template <class Label>
void LayoutMoneyBar<Label>::zun_OnEnable() {
  UpdateMoneyText("");
  listen(true);
}

template <class Label>
void LayoutMoneyBar<Label>::zun_OnDisable() {
  listen(false);
}

template <class Label>
void LayoutMoneyBar<Label>::listen(bool on) {
  IEventCommon* events = on ? zun::events() : FindLiveModule<IEventCommon>();
  if (!events) return;
  const Events::EnumEventType& ids = events->EventType();
  // The handlers are bound anew on each call, so Off has to match them by object and method.
  const TEventHandler start = TEventHandler::Bind(this, &LayoutMoneyBar::onEvent_ItemAddAnimStart);
  const TEventHandler end = TEventHandler::Bind(this, &LayoutMoneyBar::onEvent_ItemAddAnimEnd);
  if (on) {
    events->On(ids.Money_AddAnimStart, start);
    events->On(ids.Money_AddAnimEnd, end);
  } else {
    events->Off(ids.Money_AddAnimStart, start);
    events->Off(ids.Money_AddAnimEnd, end);
  }
}

// The member bodies live in this file, so a further label type needs its own instantiation here or
// it won't link.
template class LayoutMoneyBar<kiosa::ui::Text>;
template class LayoutMoneyBar<kiosa::ui::TxpText>;

}  // namespace Zun
