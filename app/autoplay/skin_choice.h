#pragma once
// Which skin the scripted player buys in the shop: the unlocked, not yet owned one with the
// highest power ("hurt") above the equipped skin's, among those the gold pays for.

#include <optional>
#include <span>

namespace autoplay {

struct SkinOffer {
  int id = 0;
  int hurt = 0;
  long long cost = 0;
  bool locked = false;
  bool owned = false;
};

/// The id to buy; nothing when no offer beats `equippedHurt` within `gold`. Equal powers: the first.
std::optional<int> chooseSkin(std::span<const SkinOffer> offers, int equippedHurt, long long gold);

}  // namespace autoplay
