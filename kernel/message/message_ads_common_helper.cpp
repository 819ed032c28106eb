/*
 * Listens for four ads messages and turns each into a counter step in the ads module and an
 * analytics event. Registration sets `message` and then calls AddMessage, which subscribes the
 * handlers; each handler passes its id and two flags to Count. The flags choose the counter:
 * success or start, reward or fullscreen.
 */
#include "kernel/message/message_ads_common_helper.h"

#include "kernel/manager/zun.h"
#include "kernel/message/message_common.h"
#include "kernel/module/module_entry.h"

namespace Zun {

MessageAdsCommonHelper::MessageAdsCommonHelper()
    : mobClick(zun::mobClick()),
      adsCommon(dynamic_cast<IAdsCommon*>(ModuleEntry::GetModuleInternal(kiosa::rt::registry().get("Zun.AdsCommon")))) {}

// Needs `message`, which registration sets, so this cannot be done in the constructor.
void MessageAdsCommonHelper::AddMessage() {
  const Events::EnumMobClickType& ids = mobClick->EventType();
  message->On(ids.AD_Fullscreen_Start, TEventHandler::Bind(this, &MessageAdsCommonHelper::onFullscreen_Start));
  message->On(ids.AD_Fullscreen_Success, TEventHandler::Bind(this, &MessageAdsCommonHelper::onFullscreen_Success));
  message->On(ids.AD_Reward_Start, TEventHandler::Bind(this, &MessageAdsCommonHelper::onReward_Start));
  message->On(ids.AD_Reward_Success, TEventHandler::Bind(this, &MessageAdsCommonHelper::onReward_Success));
}

// Handlers are bound afresh, so Off has to match them by object and method; keep these lines
// paired with AddMessage. The ids come from mobClick, which must still be alive here.
void MessageAdsCommonHelper::RemoveMessage() {
  const Events::EnumMobClickType& ids = mobClick->EventType();
  message->Off(ids.AD_Fullscreen_Start, TEventHandler::Bind(this, &MessageAdsCommonHelper::onFullscreen_Start));
  message->Off(ids.AD_Fullscreen_Success, TEventHandler::Bind(this, &MessageAdsCommonHelper::onFullscreen_Success));
  message->Off(ids.AD_Reward_Start, TEventHandler::Bind(this, &MessageAdsCommonHelper::onReward_Start));
  message->Off(ids.AD_Reward_Success, TEventHandler::Bind(this, &MessageAdsCommonHelper::onReward_Success));
}

// Adds first, then reads, so the event carries the new total: a stored count of 4 for (true, true)
// is sent as 5.
void MessageAdsCommonHelper::Count(const std::string& id, bool bSuc, bool bReward) {
  adsCommon->AddAdsCount(bSuc, bReward);
  mobClick->Event(id, adsCommon->GetAdsCount(bSuc, bReward), false, false);
}

void MessageAdsCommonHelper::onFullscreen_Start(TEventArgs&) {
  Count(mobClick->EventType().AD_Fullscreen_Start, false, false);
}
void MessageAdsCommonHelper::onFullscreen_Success(TEventArgs&) {
  Count(mobClick->EventType().AD_Fullscreen_Success, true, false);
}
void MessageAdsCommonHelper::onReward_Start(TEventArgs&) { Count(mobClick->EventType().AD_Reward_Start, false, true); }
void MessageAdsCommonHelper::onReward_Success(TEventArgs&) {
  Count(mobClick->EventType().AD_Reward_Success, true, true);
}

}  // namespace Zun
