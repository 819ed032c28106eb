#pragma once
// The UTC instants of the object pools: last use and expiry.

#include <chrono>

namespace Zun {

using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

/// Now: the running Player's wall clock (which tests set), or the system clock without a Player.
UtcTime UtcNow();

/// `now` minus `seconds`, or the earliest instant when that would fall before it.
UtcTime SubtractClamped(UtcTime now, double seconds);

}  // namespace Zun
