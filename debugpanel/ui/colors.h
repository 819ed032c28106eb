#pragma once
// 8-bit colours of the element builder and their conversion from float colours.

#include <cstdint>

#include "engine/core/math.h"

namespace Zun::WID {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

/// Each channel clamped to 0..1, times 255, rounded half to even.
Color32 ToColor32(kiosa::Color c);
/// Each channel divided by 255.
kiosa::Color ToColor(Color32 c);

}  // namespace Zun::WID
