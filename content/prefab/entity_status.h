#pragma once
// The steps of one shown entity, from its record's creation to its recycling.

#include <cstdint>

namespace Zun {

enum class EntityStatus : uint8_t {
  Unknown = 0,
  WillInit = 1,
  Inited = 2,
  WillShow = 3,
  Showed = 4,
  WillHide = 5,
  Hidden = 6,
  WillRecycle = 7,
  Recycled = 8,
};

/// The member's name: "Unknown", "WillInit", ...
const char* EntityStatusName(EntityStatus status);

}  // namespace Zun
