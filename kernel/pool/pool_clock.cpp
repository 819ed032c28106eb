/*
 * Supplies the current time and the expiry threshold in whole milliseconds.
 */
#include "kernel/pool/pool_clock.h"

#include <cstdint>
#include <limits>

#include "engine/core/player.h"

namespace Zun {

UtcTime UtcNow() {
  if (kiosa::Player* player = kiosa::Player::currentOrNull()) {
    const kiosa::WallClock& clock = player->wallClock();
    // A Player without a clock function falls through to the system clock.
    if (clock.nowMs) return UtcTime(std::chrono::milliseconds(clock.nowMs()));
  }
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

UtcTime SubtractClamped(UtcTime now, double seconds) {
  double ms = seconds * 1000.0;
  double earliest = static_cast<double>(std::numeric_limits<int64_t>::min());
  double result = static_cast<double>(now.time_since_epoch().count()) - ms;
  // Tested as a double, before a cast that could overflow. Subtracting 5 seconds from 12000 ms
  // gives 7000; a huge expiry gives the earliest instant.
  if (!(result > earliest)) return UtcTime::min();
  return UtcTime(std::chrono::milliseconds(static_cast<int64_t>(result)));
}

}  // namespace Zun
