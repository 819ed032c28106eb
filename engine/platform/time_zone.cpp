#include "engine/platform/time_zone.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace kiosa {

TimeZone TimeZone::system() {
  return TimeZone([](int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff / 60);
  });
}

TimeZone TimeZone::fixed(int32_t offsetMinutes) {
  return TimeZone([offsetMinutes](int64_t) { return offsetMinutes; });
}

TimeZone TimeZone::withChange(int32_t before, int64_t changeAt, int32_t after) {
  return TimeZone([=](int64_t utcSeconds) { return utcSeconds < changeAt ? before : after; });
}

int64_t TimeZone::firstInstantAtOrAfter(int64_t localSeconds) const {
  // Every instant whose local time is `localSeconds` lies within a day and two hours of it, and
  // is `localSeconds` minus one of the offsets in force there (sampled hourly: zones do not
  // change twice within an hour).
  constexpr int64_t kWindow = 26 * 3600;
  std::vector<int32_t> offsets;
  for (int64_t u = localSeconds - kWindow; u <= localSeconds + kWindow; u += 3600) {
    const int32_t o = offsetMinutesAt(u);
    if (std::find(offsets.begin(), offsets.end(), o) == offsets.end()) offsets.push_back(o);
  }
  bool found = false;
  int64_t best = 0;
  for (int32_t o : offsets) {
    const int64_t u = localSeconds - int64_t{o} * 60;
    if (toLocal(u) == localSeconds && (!found || u < best)) {
      best = u;
      found = true;
    }
  }
  if (found) return best;
  // Skipped by a change: the change itself is the first instant after the local time. Between
  // these bounds local time crosses `localSeconds` once, moving forward.
  const auto [minOffset, maxOffset] = std::minmax_element(offsets.begin(), offsets.end());
  int64_t lo = localSeconds - int64_t{*maxOffset} * 60;  // local time before the skip
  int64_t hi = localSeconds - int64_t{*minOffset} * 60;  // local time after it
  while (lo + 1 < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    (toLocal(mid) >= localSeconds ? hi : lo) = mid;
  }
  return hi;
}

}  // namespace kiosa
