#pragma once
// A local calendar date and wall-clock time, and the calendar arithmetic the clock needs: local
// seconds (an instant plus its zone offset, counted like epoch seconds) to a date and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zun {

struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;  // 0..999
  int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday

  /// Local seconds to a date-time.
  static LocalDateTime FromLocalSeconds(int64_t localSeconds);
  /// Local milliseconds (local seconds times 1000) to a date-time.
  static LocalDateTime FromLocalMilliseconds(int64_t localMilliseconds);
  /// Days since 1970-01-01 of the local day holding these local seconds.
  static int64_t DayNumber(int64_t localSeconds);
  /// Days since 1970-01-01 of a date; nothing when the date does not exist.
  static std::optional<int64_t> DayNumberOf(int year, int month, int day);
  /// A date as en-US text gives it ("3/5/2024", "3/5/2024 8:30:00 PM") or as "2024-03-05" and
  /// "2024/3/5", a time after the date being allowed and ignored; nothing when it is no date.
  static std::optional<int64_t> ParseDayNumber(std::string_view text);

  /// "M/d/yyyy h:mm:ss AM" (en-US).
  std::string ToString() const;
  /// "HH:mm:ss.fff".
  std::string ClockText() const;
  bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
};

}  // namespace Zun
