#pragma once
// The framework's clock (zun::time()): epoch seconds and milliseconds from the Player's wall
// clock; a persisted record of the runs of the game (entries, first entry, current login); the
// login day, counted in calendar days from the first entry (1 on the first day); the event
// "Global_Event_NewDay" when local midnight passes while the game runs; the pause of the module
// tick and the game time while an ad plays; and helpers for timing code, formatting seconds and
// the starts of today and of the week.
//
// Local dates use the zone offset in force at each instant, daylight saving included. The zone
// is the system's unless one is set (tests fake changes with kiosa::TimeZone).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/time_zone.h"
#include "kernel/module/module_abstract.h"
#include "kernel/time/i_time_common.h"
#include "kernel/time/local_date_time.h"

namespace Zun {

class TimeCommon : public ModuleAbstract, public ITimeCommon {
 public:
  /// Stored under "TimeCommonData".
  struct TimeLocalData {
    int64_t iLoginTime = 0;       // epoch seconds when this run began, or of the last midnight passed in it
    int iEnterCount = 0;          // runs of the game, this one included
    int64_t iFirstEnterTime = 0;  // epoch seconds of the first run; 0 until set
  };

  /// The zone of every local date; nothing returns to the system's zone.
  static void SetTimeZone(std::optional<kiosa::TimeZone> zone);
  static const kiosa::TimeZone& Zone();

  TimeCommon();
  /// Counts down to the next local midnight on unscaled frame time.
  void Update(float elapseSeconds, float realElapseSeconds) override;

  int ILoginDay() const override { return _iLoginDay; }
  bool BNewDay() const override { return _bNewDay; }
  int iEnterGameCount() override;
  int64_t iLoginTime() override;
  /// Seconds left until the next local midnight.
  double NewDayCountdown() const { return _fNewDayCool; }

  void StartCaptureTimer(const std::string& key) override;
  /// Milliseconds since the last capture (or the start); every key shares one start and last time.
  int64_t CaptureTimer(const std::string& key) override;

  /// Now since the epoch, in whole seconds or milliseconds.
  int64_t GetDateTime(bool bSeconds) const override;
  /// "m:s" with fill "00" gives "02:05" for 125 s; "h" places the hours (a fill is needed then).
  std::string SecondsFormat(std::string format, int seconds, const std::string& fill) const override;
  /// The local date of that instant is another than today's.
  bool IsNewDay(int64_t iPreSecond) const override;
  LocalDateTime GetDateBySecond(int64_t iPreSecond) const override;
  /// The instant local midnight began the day of `iSecond` (0: today).
  int64_t GetTodayZeroTime(int64_t iSecond) const override;
  /// The same for a date text ("" is today); raises "TTime GetTodayZeroTime Fail sTime:" and the
  /// text for text that is no date.
  int64_t GetTodayZeroTime(const std::string& sTime) const override;
  /// 00:00 local time of this week's Monday.
  int64_t GetWeekZeroTime() const override;
  LocalDateTime GetLocalNow() const override;

  /// Stops the module tick and, when `ctlTime`, the game time.
  void Pause(bool ctlTime) override;
  void Resume(bool ctlTime) override;
  bool IsPausing() const override;

 protected:
  void onCheckLocalData() override;

 private:
  std::shared_ptr<TimeLocalData> Data() { return getLocalStorage<TimeLocalData>(true); }
  int64_t NowMs() const;
  int64_t NowSeconds() const { return NowMs() / 1000; }
  int64_t DayNumber(int64_t utcSeconds) const;
  int64_t StartOfDay(int64_t dayNumber) const;
  void CountLoginDay();
  void CheckNewDay();

  int _iLoginDay = 1;
  bool _bNewDay = false;
  double _fNewDayCool = 0;
  float preTimeScale = 0;
  int64_t _iStartTime = 0;
  int64_t _iLastTime = 0;
};

}  // namespace Zun
