#include "services/pay/pay_common.h"

#include "engine/rt/json_text.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/text/t_string.h"

namespace Zun {

PayCommon::PayCommon() {
  const Events::EnumEventType& ids = zun::events()->EventType();
  zun::events()->On(ids.Google_List_Change, TEventHandler::Bind(this, &PayCommon::onGoogleListChange));
  zun::events()->On(ids.Pay_Consume_Goods, TEventHandler::Bind(this, &PayCommon::onConsumeGoods));
  bInitEnd = true;
}

void PayCommon::onPayCompleted(const std::string&, const std::string&) {}
void PayCommon::onQueryPurchasesed(const std::string&) {}

void PayCommon::onGoogleListChange(TEventArgs& e) {
  const Payload list = e.OneData<Payload>();
  const std::string text = list.kind() == Payload::Kind::Json ? JsonValueText(list.as<kiosa::rt::Json>())
                                                               : TString::ToJson(list);
  _updateGoogleList(TString::ToType<kiosa::rt::Json>(text));
}

void PayCommon::onConsumeGoods(TEventArgs&) {}
void PayCommon::_updateGoogleList(const kiosa::rt::Json&) {}

}  // namespace Zun
