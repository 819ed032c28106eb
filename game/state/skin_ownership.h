#pragma once
// Skin ownership: the owned list holds shop row ids, each followed by a comma ("1,12,"). An id is
// owned when the list begins with the id and a comma, or holds it between two commas, so that
// owning 11 never counts as owning 1.

#include <string>
#include <string_view>

inline bool OwnsSkin(std::string_view ownedList, int id) {
  const std::string item = std::to_string(id) + ",";
  return ownedList.starts_with(item) || ownedList.find("," + item) != std::string_view::npos;
}
