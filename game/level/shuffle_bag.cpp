/*
 * Draws one value from a bag the caller owns, so the values left over carry to the next draw, and
 * refills the bag first when it is empty.
 */
#include "game/level/shuffle_bag.h"

#include <string>

#include "engine/core/player.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

int DrawFromBag(std::vector<int>& bag, int first, int count, std::string_view bagName) {
  if (bag.empty()) {
    if (count < 1) {
      Zun::zun::log()->Error("map_manager: the " + std::string(bagName) + " bag has nothing to draw (" +
                             std::to_string(count) + " values)");
      return first;
    }
    bag.reserve(static_cast<size_t>(count));
    // With first 3 and count 4 the refill is 3, 4, 5, 6.
    for (int i = 0; i < count; ++i) bag.push_back(first + i);
  }
  const int index = kiosa::Player::current().random().range(0, static_cast<int>(bag.size()));
  const int value = bag[static_cast<size_t>(index)];
  bag.erase(bag.begin() + index);
  return value;
}
