/*
 * Turns the interval text into one signed number whose sign picks the rule: zero or more counts
 * seconds, below zero a share of the clip.
 */
#include "content/audio/replay_interval.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Zun {

double ParseReplayInterval(std::string_view interval) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (interval.empty()) return kNaN;
  const char unit = interval.back();
  const std::string_view number = interval.substr(0, interval.size() - 1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || ec != std::errc{} || end != number.data() + number.size()) return kNaN;
  if (unit == 's') return value;
  if (unit == 'p') return -value;
  return kNaN;
}

bool IsIntervening(std::string_view interval, double positionSeconds, double clipSeconds) {
  const double rule = ParseReplayInterval(interval);
  // Tested first because comparisons with NaN are false, which would let the play through.
  if (std::isnan(rule)) return true;
  if (rule >= 0) return positionSeconds * 0.01 < rule;
  // With "0.5p", 3 seconds into a 10-second clip gives 0.3 < 0.5: refused.
  return positionSeconds / clipSeconds < -rule;
}

}  // namespace Zun
