/*
 * Turns wallet events and amounts into plain text by way of the JSON writer.
 */
#include "services/pay/wallet_events.h"

#include "kernel/events/ids/enum_event_type.h"
#include "kernel/text/t_string.h"

namespace Zun::Wallet {

std::array<std::string, 6> EventIds() {
  // A fresh set of ids, so the event module need not be running.
  const Events::EnumEventType ids;
  return {ids.Money_AddAnimStart, ids.Money_AddAnimEnd,  ids.Money_Add_Gold,
          ids.Money_Add_Diamond,  ids.Money_Reduce_Gold, ids.Money_Reduce_Diamond};
}

std::string EventText(const TEventArgs& e) {
  std::string text = e.Id();
  // Empty payloads leave no gap in the text, so later ones move up.
  for (const Payload* p : {&e.GetOneData(), &e.GetTwoData(), &e.GetThreeData(), &e.GetFourData(), &e.GetFiveData()})
    if (!p->empty()) text += " " + TString::ToJson(*p);
  return text;
}

std::string AmountText(double amount) { return TString::ToJson(kiosa::rt::Value(amount)); }

}  // namespace Zun::Wallet
