#pragma once
// Ids the message module names; the same texts as in EnumEventType, on the same pool.

#include <string>

namespace Zun::Events {

struct MessageEventType {
  const std::string CloseAd_Status_Change = "CloseAd_Status_Change";
  const std::string Google_List_Change = "Google_List_Change";
};

}  // namespace Zun::Events
