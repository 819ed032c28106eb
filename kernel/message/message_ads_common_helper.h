#pragma once
// Counts the ads requests and successes in the ads module's persisted counters and reports each
// count, after the increment, as an analytics event named after the message, with the
// application-name prefix ("AD_Reward_Start" with the label "3").

#include "kernel/message/message_helper.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class MessageAdsCommonHelper : public MessageHelper, public IMessageAds {
 public:
  /// Takes the analytics and ads modules, creating them when absent.
  MessageAdsCommonHelper();

  void AddMessage() override;
  void RemoveMessage() override;

  void onFullscreen_Start(TEventArgs& e) override;
  void onFullscreen_Success(TEventArgs& e) override;
  void onReward_Start(TEventArgs& e) override;
  void onReward_Success(TEventArgs& e) override;

  IMobClickCpp* mobClick = nullptr;
  IAdsCommon* adsCommon = nullptr;

 private:
  void Count(const std::string& id, bool bSuc, bool bReward);
};

}  // namespace Zun
