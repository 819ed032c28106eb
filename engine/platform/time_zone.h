#pragma once
// A time zone as a function from an instant (Unix epoch seconds, UTC) to the offset from UTC in
// force at that instant, in minutes: daylight-saving changes are part of the function. Tests
// build zones from a lambda (a faked change at a chosen instant); runs use the system's zone.

#include <cstdint>
#include <functional>

namespace kiosa {

class TimeZone {
 public:
  using OffsetAt = std::function<int32_t(int64_t utcSeconds)>;

  /// The system's local zone, asked at each instant.
  static TimeZone system();
  /// A zone without changes.
  static TimeZone fixed(int32_t offsetMinutes);
  /// The offset `before` up to `changeAt` (UTC seconds, exclusive) and `after` from it on.
  static TimeZone withChange(int32_t before, int64_t changeAt, int32_t after);

  explicit TimeZone(OffsetAt offsetAt) : offsetAt_(std::move(offsetAt)) {}

  int32_t offsetMinutesAt(int64_t utcSeconds) const { return offsetAt_ ? offsetAt_(utcSeconds) : 0; }
  /// The local wall-clock seconds (counted like epoch seconds) of an instant.
  int64_t toLocal(int64_t utcSeconds) const { return utcSeconds + int64_t{offsetMinutesAt(utcSeconds)} * 60; }
  /// The first instant whose local wall-clock time is `localSeconds` or later: the instant itself
  /// when that local time exists, the end of the gap when a change skips it, and the earlier of
  /// the two instants when a change repeats it.
  int64_t firstInstantAtOrAfter(int64_t localSeconds) const;

 private:
  OffsetAt offsetAt_;
};

}  // namespace kiosa
