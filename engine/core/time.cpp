/*
 * Builds a wall clock from the system's time and local zone offset.
 */
#include "engine/core/time.h"

#include <chrono>
#include <ctime>

namespace kiosa {

WallClock WallClock::system() {
  WallClock clock;
  clock.nowMs = [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
  std::time_t now = std::time(nullptr);
  std::tm local{}, utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  // mktime takes both as standard local time, so 14:00 against 12:00 UTC gives 120.
  local.tm_isdst = 0;
  utc.tm_isdst = 0;
  clock.utcOffsetMinutes = static_cast<int32_t>(std::difftime(std::mktime(&local), std::mktime(&utc)) / 60);
  return clock;
}

}  // namespace kiosa
