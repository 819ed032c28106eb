#pragma once
// The wallet's two currencies and the names the wallet's events and logs give them.

#include <string_view>

namespace Zun {

enum class WalletCurrency { Gold, Diamond };

/// "gold" or "diamond": payload 1 of "ItemAddAnimStart" and "ItemAddAnimEnd".
constexpr std::string_view CurrencyEventName(WalletCurrency c) { return c == WalletCurrency::Gold ? "gold" : "diamond"; }
/// "Gold" or "Diamond": the suffix of the wallet's operation names ("AddGold", "ReduceDiamond").
constexpr std::string_view CurrencyOperationName(WalletCurrency c) {
  return c == WalletCurrency::Gold ? "Gold" : "Diamond";
}

}  // namespace Zun
