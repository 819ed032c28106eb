#pragma once
// The framework's clock (zun::time()): now since the epoch, the record of the runs of the game and
// the login day, code timing, formatting seconds, local dates and the starts of days and weeks,
// and the pause of the framework tick while an ad plays.

#include <cstdint>
#include <string>

#include "kernel/time/local_date_time.h"

namespace Zun {

class ITimeCommon {
 public:
  virtual ~ITimeCommon() = default;

  /// The login day, counted in calendar days from the first run (1 on that day).
  virtual int ILoginDay() const = 0;
  /// A local midnight has passed since this run began.
  virtual bool BNewDay() const = 0;
  /// Runs of the game, this one included.
  virtual int iEnterGameCount() = 0;
  /// Epoch seconds at which this run began (or of the last midnight passed in it).
  virtual int64_t iLoginTime() = 0;
  /// Starts the capture timer under `key`.
  virtual void StartCaptureTimer(const std::string& key) = 0;
  /// Milliseconds since the last capture (or the start); every key shares one start and last time.
  virtual int64_t CaptureTimer(const std::string& key) = 0;
  /// Now since the epoch, in whole seconds or milliseconds.
  virtual int64_t GetDateTime(bool bSeconds) const = 0;
  /// "m:s" with fill "00" gives "02:05" for 125 s; "h" places the hours (a fill is needed then).
  virtual std::string SecondsFormat(std::string format, int seconds, const std::string& fill) const = 0;
  /// The local date of that instant is another than today's.
  virtual bool IsNewDay(int64_t iPreSecond) const = 0;
  /// The local date-time of that epoch second.
  virtual LocalDateTime GetDateBySecond(int64_t iPreSecond) const = 0;
  /// The instant local midnight began the day of `iSecond` (0: today).
  virtual int64_t GetTodayZeroTime(int64_t iSecond) const = 0;
  /// The same for a date text ("" is today).
  virtual int64_t GetTodayZeroTime(const std::string& sTime) const = 0;
  /// 00:00 local time of this week's Monday.
  virtual int64_t GetWeekZeroTime() const = 0;
  /// Pauses the framework tick and, when `bTimeScale`, the game time.
  virtual void Pause(bool bTimeScale) = 0;
  virtual void Resume(bool bTimeScale) = 0;
  /// The framework tick is paused.
  virtual bool IsPausing() const = 0;
  /// The local date-time now, to the millisecond.
  virtual LocalDateTime GetLocalNow() const = 0;
};

}  // namespace Zun
