/*
 * Converts between local seconds, day numbers and calendar dates, and reads and writes dates as
 * text. Local seconds are split by a division that rounds down into a day number and the seconds
 * within that day, so times before 1970 work like later ones. The zone offset must already be
 * included, as nothing here knows about zones. Parsed text ends in DayNumberOf, which refuses
 * dates that do not exist.
 */
#include "kernel/time/local_date_time.h"

#include <charconv>
#include <chrono>

namespace Zun {
namespace {

// Rounds toward minus infinity, where C++ division rounds toward zero: -1 / 86400 is 0, corrected
// to -1, while -86400 / 86400 is exact and stays -1. The divisor must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

/// Reads an unsigned number at the front of `s`, moving past it.
std::optional<int> TakeNumber(std::string_view& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too large for int and a negative one both give nothing, and the text is then left
  // where it was.
  if (ec != std::errc() || v < 0) return std::nullopt;
  s.remove_prefix(static_cast<size_t>(end - s.data()));
  return v;
}

bool TakeChar(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

int64_t LocalDateTime::DayNumber(int64_t localSeconds) { return FloorDiv(localSeconds, 86400); }

LocalDateTime LocalDateTime::FromLocalSeconds(int64_t localSeconds) {
  using namespace std::chrono;
  const int64_t days = DayNumber(localSeconds);
  // Since the day is rounded down, this lies in 0..86399: local second -1 is day -1 and 86399
  // within it, so 23:59:59 on 31 December 1969.
  const int64_t inDay = localSeconds - days * 86400;
  const sys_days date{std::chrono::days{days}};
  const year_month_day ymd{date};
  LocalDateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  t.dayOfWeek = static_cast<int>(weekday{date}.c_encoding());
  return t;
}

LocalDateTime LocalDateTime::FromLocalMilliseconds(int64_t localMilliseconds) {
  // Rounding down keeps the remainder in 0..999: -1 ms is second -1 plus 999 ms.
  const int64_t seconds = FloorDiv(localMilliseconds, 1000);
  LocalDateTime t = FromLocalSeconds(seconds);
  t.millisecond = static_cast<int>(localMilliseconds - seconds * 1000);
  return t;
}

std::optional<int64_t> LocalDateTime::DayNumberOf(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  // Month lengths and leap years count: 29 February 2024 is day 19782, the same date in 2023 gives
  // nothing.
  if (month < 1 || day < 1 || !ymd.ok()) return std::nullopt;
  return sys_days{ymd}.time_since_epoch().count();
}

std::optional<int64_t> LocalDateTime::ParseDayNumber(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  const std::optional<int> first = TakeNumber(s);
  if (!first || s.empty()) return std::nullopt;
  const char separator = s.front();
  if (separator != '/' && separator != '-') return std::nullopt;
  s.remove_prefix(1);
  const std::optional<int> second = TakeNumber(s);
  // Both separators must be the same, so "2024-3/5" is no date.
  if (!second || !TakeChar(s, separator)) return std::nullopt;
  const std::optional<int> third = TakeNumber(s);
  if (!third) return std::nullopt;
  // The date must end here or be followed by a space or "T"; what comes after is not checked.
  if (!s.empty() && s.front() != ' ' && s.front() != 'T') return std::nullopt;
  // A leading four-digit year reads year, month, day; otherwise month, day, year (en-US).
  if (*first >= 1000) return DayNumberOf(*first, *second, *third);
  // Month-first order is accepted with slashes alone: "3/5/2024" is 5 March, "03-05-2024" gives
  // nothing.
  if (separator != '/') return std::nullopt;
  return DayNumberOf(*third, *first, *second);
}

std::string LocalDateTime::ToString() const {
  // Hours 0 and 12 both show as 12: 00:05:09 is "12:05:09 AM" and 13:00:00 is "1:00:00 PM".
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + " " +
         std::to_string(hour12) + ":" + Two(minute) + ":" + Two(second) + (hour < 12 ? " AM" : " PM");
}

std::string LocalDateTime::ClockText() const {
  // Adding 1000 and dropping the first digit pads to three places: 7 becomes "1007", then "007".
  // This relies on a millisecond within 0..999.
  const std::string fff = std::to_string(1000 + millisecond).substr(1);
  return Two(hour) + ":" + Two(minute) + ":" + Two(second) + "." + fff;
}

}  // namespace Zun
