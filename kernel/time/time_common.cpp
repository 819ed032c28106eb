/*
 * Keeps the persisted record of runs, answers date questions in the local zone and announces local
 * midnight. Instants are epoch seconds; DayNumber turns one into a local day and StartOfDay turns
 * a day back into the instant it began, and the date methods are built on these two. The
 * constructor counts the run and sets the first countdown through CheckNewDay; Update then runs it
 * down and repeats that check when it ends. Pausing works through a flag on the manager and the
 * player's time scale.
 */
#include "kernel/time/time_common.h"

#include <chrono>

#include "engine/core/player.h"
#include "kernel/base/exception.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"

namespace Zun {
namespace {

// One zone is shared by all clocks. When the slot is empty, Zone() fills it from the system on its
// next call. Zone() returns a reference into this slot, so do not hold it across SetTimeZone.
std::optional<kiosa::TimeZone>& ZoneSlot() {
  static std::optional<kiosa::TimeZone> zone;
  return zone;
}

void ReplaceAll(std::string& text, char what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains the searched
  // character is not replaced again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, 1, with);
}

std::string LastChars(const std::string& text, size_t n) { return text.size() > n ? text.substr(text.size() - n) : text; }

}  // namespace

void TimeCommon::SetTimeZone(std::optional<kiosa::TimeZone> zone) { ZoneSlot() = std::move(zone); }

const kiosa::TimeZone& TimeCommon::Zone() {
  std::optional<kiosa::TimeZone>& zone = ZoneSlot();
  if (!zone) zone = kiosa::TimeZone::system();
  return *zone;
}

TimeCommon::TimeCommon() {
  initLocalData();
  const int64_t now = NowSeconds();
  std::shared_ptr<TimeLocalData> data = Data();
  data->iEnterCount += 1;
  // Must come before CheckNewDay below: with the login time already at now, that call normally
  // finds no new day and just sets the countdown.
  data->iLoginTime = now;
  saveData();
  // Zero marks a first run. The time is stored once and stays the base from which CountLoginDay
  // counts.
  if (data->iFirstEnterTime == 0) {
    data->iFirstEnterTime = now;
    saveData();
    _iLoginDay = 1;
  } else {
    CountLoginDay();
  }
  zun::log()->Dev("当前第${0}天登录，首次登录时间为:${1}", _iLoginDay, GetDateBySecond(data->iFirstEnterTime));
  CheckNewDay();
  bInitEnd = true;
}

void TimeCommon::onCheckLocalData() { getLocalStorage<TimeLocalData>(false); }

int TimeCommon::iEnterGameCount() { return Data()->iEnterCount; }
int64_t TimeCommon::iLoginTime() { return Data()->iLoginTime; }

int64_t TimeCommon::NowMs() const {
  // The player's clock wins when there is one with a time function; otherwise the system clock
  // answers, so the clock also works without a player.
  kiosa::Player* player = kiosa::Player::currentOrNull();
  if (player && player->wallClock().nowMs) return player->wallClock().nowMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t TimeCommon::DayNumber(int64_t utcSeconds) const {
  return LocalDateTime::DayNumber(Zone().toLocal(utcSeconds));
}

// Day number times 86400 is that day's midnight in local seconds, which the zone turns into an
// instant: day 1 at a fixed UTC+2 begins at 86400 - 7200 = 79200.
int64_t TimeCommon::StartOfDay(int64_t dayNumber) const { return Zone().firstInstantAtOrAfter(dayNumber * 86400); }

void TimeCommon::CountLoginDay() {
  // Calendar days: a 23- or 25-hour day of a daylight-saving change counts as one day.
  const int64_t days = DayNumber(NowSeconds()) - DayNumber(Data()->iFirstEnterTime);
  // First run on day 19787 and now on day 19789 gives login day 3. A clock set back before the
  // first run gives a negative difference and counts as day 1.
  _iLoginDay = days < 0 ? 1 : static_cast<int>(days + 1);
}

void TimeCommon::CheckNewDay() {
  _bNewDay = false;
  const int64_t now = NowSeconds();
  std::shared_ptr<TimeLocalData> data = Data();
  if (IsNewDay(data->iLoginTime)) {
    _bNewDay = true;
    CountLoginDay();
    // Moving the login time to now makes the next check on the same date find no new day. The flag
    // itself stays true until that next check clears it.
    data->iLoginTime = now;
    saveData();
  }
  // Taken from the start of the next day, not from a fixed 86400 seconds, so days of 23 or 25
  // hours are right. At 23:59:50 this is normally 10.
  _fNewDayCool = static_cast<double>(StartOfDay(DayNumber(now) + 1) - now);
}

void TimeCommon::Update(float, float realElapseSeconds) {
  _fNewDayCool -= realElapseSeconds;
  if (_fNewDayCool > 0) return;
  // The countdown runs on frame time; the date decides. A countdown that ends before the date
  // has changed restarts without an event, so that the day is announced once and not early.
  CheckNewDay();
  // Sent after CheckNewDay has updated and saved the record, so listeners already see the new
  // login day.
  if (_bNewDay) zun::events()->Event(zun::events()->EventType().Global_Event_NewDay);
}

void TimeCommon::StartCaptureTimer(const std::string& key) {
  _iStartTime = _iLastTime = NowMs();
  zun::log()->Dev("key =  {0} StartTime|LastTime = {1}", key, _iStartTime);
}

// The key appears in the log line and selects nothing. Started at 1000 ms, captures at 1250 and
// 1400 return 250 and 150, while the logged total reaches 400.
int64_t TimeCommon::CaptureTimer(const std::string& key) {
  const int64_t now = NowMs();
  const int64_t sinceLast = now - _iLastTime;
  zun::log()->Dev("key =  {0} all Time = {1},    dis Time(second) = {2}", key, now - _iStartTime,
                  static_cast<double>(sinceLast) * 0.001);
  _iLastTime = now;
  return sinceLast;
}

int64_t TimeCommon::GetDateTime(bool bSeconds) const { return bSeconds ? NowSeconds() : NowMs(); }

std::string TimeCommon::SecondsFormat(std::string format, int seconds, const std::string& fill) const {
  // The fill gives both the padding and the width of minutes and seconds: with "00", 5 becomes
  // "005" and is cut to "05". "h:m:s" for 3725 s gives "01:02:05".
  const size_t width = fill.size();
  const std::string minutes = LastChars(fill + std::to_string(seconds / 60 % 60), width);
  const std::string secs = LastChars(fill + std::to_string(seconds % 60), width);
  if (format.find('h') != std::string::npos) {
    if (fill.empty()) throw Exception("SecondsFormat fill is invalid.");
    // Below 100, hours are padded to two places; up to 999 they stand as they are; from 1000 the
    // last four digits are shown, so 10005 gives "0005".
    const int hours = seconds / 3600;
    std::string hoursText;
    if (hours < 100)
      hoursText = LastChars(fill + std::to_string(hours), 2);
    else if (hours < 1000)
      hoursText = std::to_string(hours);
    else
      hoursText = LastChars("000" + std::to_string(hours % 10000), 4);
    ReplaceAll(format, 'h', hoursText);
  }
  ReplaceAll(format, 'm', minutes);
  ReplaceAll(format, 's', secs);
  return format;
}

bool TimeCommon::IsNewDay(int64_t iPreSecond) const {
  // The whole date is compared: the same day of a later year is another day.
  return DayNumber(iPreSecond) != DayNumber(NowSeconds());
}

LocalDateTime TimeCommon::GetLocalNow() const {
  const int64_t ms = NowMs();
  // Rounds down for times before 1970: -1 ms is second -1, with 999 ms left. The zone converts
  // whole seconds, so the milliseconds are added back afterwards.
  const int64_t seconds = ms / 1000 - (ms % 1000 < 0);
  return LocalDateTime::FromLocalMilliseconds(Zone().toLocal(seconds) * 1000 + (ms - seconds * 1000));
}

LocalDateTime TimeCommon::GetDateBySecond(int64_t iPreSecond) const {
  return LocalDateTime::FromLocalSeconds(Zone().toLocal(iPreSecond));
}

int64_t TimeCommon::GetTodayZeroTime(int64_t iSecond) const {
  return StartOfDay(DayNumber(iSecond == 0 ? NowSeconds() : iSecond));
}

int64_t TimeCommon::GetTodayZeroTime(const std::string& sTime) const {
  if (sTime.empty()) return GetTodayZeroTime(int64_t{0});
  const std::optional<int64_t> day = LocalDateTime::ParseDayNumber(sTime);
  if (!day) throw Exception("TTime GetTodayZeroTime Fail sTime:" + sTime);
  return StartOfDay(*day);
}

int64_t TimeCommon::GetWeekZeroTime() const {
  const int64_t today = DayNumber(NowSeconds());
  const int dayOfWeek = GetDateBySecond(NowSeconds()).dayOfWeek;  // 0 Sunday
  // Shifts the week to begin on Monday: Monday 1 gives 0, Thursday 4 gives 3, Sunday 0 gives 6.
  // Going back by day number keeps the result at midnight across a clock change.
  const int sinceMonday = (dayOfWeek + 6) % 7;
  return StartOfDay(today - sinceMonday);
}

void TimeCommon::Pause(bool ctlTime) {
  // The pause is a flag, not a count: one Resume ends it however many times Pause was called.
  if (ZunManager* manager = zun::instance()) manager->bPause = true;
  if (!ctlTime) return;
  kiosa::Player& player = kiosa::Player::current();
  preTimeScale = player.time().timeScale;
  player.setTimeScale(0);
}

void TimeCommon::Resume(bool ctlTime) {
  if (ZunManager* manager = zun::instance()) manager->bPause = false;
  if (!ctlTime) return;
  // A saved scale of 0.5 comes back as 0.5. A saved 0 means there is no running scale to return
  // to, as after a second Pause in a row, and normal speed is used.
  kiosa::Player::current().setTimeScale(preTimeScale == 0 ? 1 : preTimeScale);
  preTimeScale = 0;
}

bool TimeCommon::IsPausing() const {
  ZunManager* manager = zun::instance();
  return manager && manager->bPause;
}

}  // namespace Zun
