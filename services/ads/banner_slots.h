#pragma once
// The text of the banner slots on show: each slot's number followed by a comma ("1,3,"). Slots
// are compared as whole items, so slot 1 is not found in "11,".

#include <string>

namespace Zun::BannerSlots {

bool Contains(const std::string& slots, int slot);
/// Appends the slot unless it is there.
void Add(std::string& slots, int slot);
/// Removes every item of the slot.
void Remove(std::string& slots, int slot);

}  // namespace Zun::BannerSlots
