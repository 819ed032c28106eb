#pragma once
// One store purchase as the host reports it; the element of the saved purchase records.

#include <cstdint>
#include <string>

namespace Zun {

struct BuyCallBackInfo {
  /// The store's purchase states: only a purchased record counts as bought.
  static constexpr int32_t kPurchased = 0;
  static constexpr int32_t kPending = 2;

  BuyCallBackInfo() = default;
  /// A purchase of the product now: the time in epoch milliseconds, and as the token its text.
  explicit BuyCallBackInfo(const std::string& sProductId);

  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  int32_t quantity = 0;
  bool acknowledged = false;
  std::string orderId;
  bool bConsume = false;

  /// Purchased, not pending (nor any other state the store may report).
  bool IsBought() const { return purchaseState == kPurchased; }
};

}  // namespace Zun
