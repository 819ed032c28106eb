/*
 * Keeps the strongest offer in one pass. A cost equal to the gold is affordable, but a power equal
 * to the equipped one is refused.
 */
#include "app/autoplay/skin_choice.h"

namespace autoplay {

std::optional<int> chooseSkin(std::span<const SkinOffer> offers, int equippedHurt, long long gold) {
  const SkinOffer* best = nullptr;
  for (const SkinOffer& offer : offers) {
    if (offer.locked || offer.owned || offer.cost > gold || offer.hurt <= equippedHurt) continue;
    if (!best || offer.hurt > best->hurt) best = &offer;
  }
  if (!best) return std::nullopt;
  return best->id;
}

}  // namespace autoplay
