/*
 * Converts colours between float channels and bytes, clamping and rounding on the way to bytes.
 */
#include "debugpanel/ui/colors.h"

#include <algorithm>
#include <cmath>

namespace Zun::WID {
namespace {

uint8_t ToByte(float channel) {
  const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
  // Half-way values go to the even neighbour.
  const float down = std::floor(scaled);
  const float rest = scaled - down;
  float rounded = down;
  // An exact half moves up only from an odd number: 0.5 gives 127.5 and becomes 128, while 126.5
  // would stay at 126.
  if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.0f) != 0.0f)) rounded = down + 1;
  return static_cast<uint8_t>(rounded);
}

}  // namespace

Color32 ToColor32(kiosa::Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

kiosa::Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace Zun::WID
