/*
 * Edits the comma-ended list of slot numbers as text. Contains and Remove both walk it through
 * ForEachItem, and Add relies on Contains to keep entries unique.
 */
#include "services/ads/banner_slots.h"

#include <string_view>

namespace Zun::BannerSlots {
namespace {

/// Calls `visit(item, itemWithComma)` for each comma-ended item in order.
template <class F>
void ForEachItem(std::string_view slots, F visit) {
  size_t from = 0;
  while (from < slots.size()) {
    const size_t comma = slots.find(',', from);
    // A last item without a comma ends at the text's end; substr then cuts the longer view to what
    // is there. "1,3," yields "1" and "3", then from = 4 ends the loop.
    const size_t end = comma == std::string_view::npos ? slots.size() : comma;
    visit(slots.substr(from, end - from), slots.substr(from, end + 1 - from));
    from = end + 1;
  }
}

}  // namespace

bool Contains(const std::string& slots, int slot) {
  const std::string item = std::to_string(slot);
  bool found = false;
  ForEachItem(slots, [&](std::string_view each, std::string_view) { found |= each == item; });
  return found;
}

void Add(std::string& slots, int slot) {
  if (!Contains(slots, slot)) slots += std::to_string(slot) + ",";
}

void Remove(std::string& slots, int slot) {
  const std::string item = std::to_string(slot);
  std::string kept;
  ForEachItem(slots, [&](std::string_view each, std::string_view withComma) {
    // Kept items carry their commas along, so removing 1 from "1,11," leaves "11,".
    if (each != item) kept += withComma;
  });
  slots = std::move(kept);
}

}  // namespace Zun::BannerSlots
