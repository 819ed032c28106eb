#pragma once
// One store purchase as the host reports it; the element of the saved purchase records.

#include <cstdint>
#include <string>

namespace Zun {

struct BuyCallBackInfo {
  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  int32_t quantity = 0;
  bool acknowledged = false;
  std::string orderId;
  bool bConsume = false;
};

}  // namespace Zun
