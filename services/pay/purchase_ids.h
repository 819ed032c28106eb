#pragma once
// The texts of bought product ids that purchases and restores hand to their callers: each id
// followed by "," in the order reported ("removead," or "a,b,").

#include <string>
#include <string_view>

namespace Zun::PurchaseIds {

/// One id appended with its comma.
inline void Append(std::string& ids, std::string_view productId) {
  ids.append(productId);
  ids.push_back(',');
}

/// Whether `productId` is one of the ids, compared whole ("noremovead," holds no "removead").
inline bool Contains(std::string_view ids, std::string_view productId) {
  while (!ids.empty()) {
    const size_t comma = ids.find(',');
    if (ids.substr(0, comma) == productId) return true;
    if (comma == std::string_view::npos) return false;
    ids.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace Zun::PurchaseIds
