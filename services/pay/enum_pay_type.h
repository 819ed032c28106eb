#pragma once
// Text constants of the payment module.

#include <string>

namespace Zun {

struct EnumPayType final {
  /// The store's success code.
  const std::string Google_OK = "0";
  /// The operation type the payment module passes to its currency parts.
  const std::string GetWay_Node = "Node";
};

}  // namespace Zun
