/*
 * Moves a settable wall clock by hand and checks what the framework's clock module makes of it:
 * login days, the new-day event, the countdown to midnight, starts of days and weeks, formatted
 * durations and pausing. Each test sets a zone and an instant, fetches the module, and compares
 * its answers with UTC instants worked out beforehand. Wall time and the module tick are separate
 * inputs here, and some tests move one without the other. The new-day event goes through the event
 * queue, so it is counted a tick after the date changes. The last test runs whole player frames
 * instead, with an ad from the fake host pausing and resuming the tick.
 */
#include "engine/rt/class_builder.h"
#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/package/i_package_common.h"
#include "tests/kernel/runtime_fixture.h"
#include "tests/kernel/service_doubles.h"

namespace Zun::Testing {
namespace {

/// A zone one hour east of UTC that moves to two hours at 2024-03-31 01:00 UTC (02:00 local
/// becomes 03:00), so that 31 March has 23 hours.
kiosa::TimeZone SpringForward() { return kiosa::TimeZone::withChange(60, Utc(2024, 3, 31, 1), 120); }

class TimeCommonTest : public RuntimeTest {
 protected:
  /// The clock through its interface alone; module() for what only the module offers.
  ITimeCommon& time() { return *zun::time(); }
  // Gives the concrete module, for members such as BNewDay and NewDayCountdown that the tests read
  // from TimeCommon rather than through time().
  TimeCommon& module() { return *ModuleEntry::GetModuleInternal<TimeCommon>(); }
  /// Advances the wall clock and ticks the modules by the same real time.
  void Tick(int64_t seconds) {
    // nowMs is in milliseconds. It moves before Update, so that a tick which crosses midnight
    // already reads the new date.
    nowMs += seconds * 1000;
    ModuleEntry::Update(static_cast<float>(seconds), static_cast<float>(seconds));
  }
  // Subscribes a handler that adds one for each delivery. An event that is raised but still queued
  // is not counted yet, which is why the tests tick once more after midnight.
  void CountNewDays() {
    zun::events()->On(zun::events()->EventType().Global_Event_NewDay,
                      TEventHandler::Keyed(this, "new day", [this](TEventArgs&) { ++newDays; }));
  }
  int newDays = 0;
};

TEST_F(TimeCommonTest, TheFirstStartEverIsDayOneAndIsStored) {
  // The instant is set before module() is first called, because the login time checked below is
  // the one found at the start.
  SetNow(Utc(2024, 3, 6, 12));
  TimeCommon& t = module();
  EXPECT_EQ(t.iEnterGameCount(), 1);
  EXPECT_EQ(t.iLoginTime(), Utc(2024, 3, 6, 12));
  EXPECT_EQ(t.ILoginDay(), 1);
  EXPECT_FALSE(t.BNewDay());
  // From noon to midnight is 12 hours, or 43200 seconds.
  EXPECT_EQ(t.NewDayCountdown(), 12 * 3600);
  const std::string stamp = std::to_string(Utc(2024, 3, 6, 12));
  // On a first start the login time and the first-enter time are the same stamp. The comparison is
  // of the whole text, so a change in member names or their order fails here, as it would matter
  // to data already stored.
  EXPECT_EQ(prefs->getOr("Demo_TimeCommonData", ""),
            R"({"iLoginTime":)" + stamp + R"(,"iEnterCount":1,"iFirstEnterTime":)" + stamp + "}");
  // The flag picks the unit: true gives seconds, false gives milliseconds.
  EXPECT_EQ(t.GetDateTime(true), Utc(2024, 3, 6, 12));
  EXPECT_EQ(t.GetDateTime(false), Utc(2024, 3, 6, 12) * 1000);
}

TEST_F(TimeCommonTest, TheLoginDayCountsCalendarDaysSinceTheFirstStart) {
  struct Case {
    const char* name;
    kiosa::TimeZone zone;
    int64_t first;
    int64_t later;
    int day;
  };
  // Days are counted by local date, not by elapsed time. From 6 March 12:00 to 8 March 09:00 is
  // only 45 hours, yet the dates 6, 7 and 8 make it day 3. At UTC-5, 03:00 UTC is still 22:00 on 5
  // March and 06:00 UTC is 01:00 on 6 March, hence day 2. A clock set back before the first start
  // gives day 1, not zero or a negative number.
  const Case cases[] = {
      {"later the same day", kiosa::TimeZone::fixed(0), Utc(2024, 3, 6, 1), Utc(2024, 3, 6, 23), 1},
      {"two calendar days later", kiosa::TimeZone::fixed(0), Utc(2024, 3, 6, 12), Utc(2024, 3, 8, 9), 3},
      {"just across midnight", kiosa::TimeZone::fixed(0), Utc(2024, 3, 6, 23, 59), Utc(2024, 3, 7, 0, 1), 2},
      // Local 31 March 00:10 to local 1 April 00:05: 23 hours of seconds, but the next day.
      {"across the short day", SpringForward(), Utc(2024, 3, 30, 23, 10), Utc(2024, 3, 31, 22, 5), 2},
      // West of UTC the local date is the day before until 05:00 UTC.
      {"west of UTC", kiosa::TimeZone::fixed(-300), Utc(2024, 3, 6, 3), Utc(2024, 3, 6, 6), 2},
      {"the clock set back", kiosa::TimeZone::fixed(0), Utc(2024, 3, 6), Utc(2024, 3, 1), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new empty store for each case makes its first instant a first start; otherwise the
    // first-enter time of the case before would be counted from.
    LocalStorageCommon::SetPreferences(std::make_shared<kiosa::MemoryPreferences>());
    TimeCommon::SetTimeZone(c.zone);
    SetNow(c.first);
    // Called only for its effect: it brings the module up at the first instant, so that this start
    // is recorded.
    time();
    // Ends the first run, so that the next time() starts the module again from what was stored.
    // The enter count of 2 below confirms it.
    Restart();
    SetNow(c.later);
    EXPECT_EQ(time().ILoginDay(), c.day);
    EXPECT_EQ(time().iEnterGameCount(), 2);
    // Ends the second run too, so that the next case does not meet a module still holding this
    // case's days.
    Restart();
  }
}

TEST_F(TimeCommonTest, MidnightDuringARunRaisesTheNewDayOnce) {
  TimeCommon::SetTimeZone(kiosa::TimeZone::fixed(60));
  SetNow(Utc(2024, 3, 6, 22, 59, 50));  // 23:59:50 local
  TimeCommon& t = module();
  CountNewDays();
  EXPECT_EQ(t.NewDayCountdown(), 10);
  // Nine seconds lead to 23:59:59 local, the last second of the old day.
  for (int i = 0; i < 9; ++i) Tick(1);
  EXPECT_EQ(newDays, 0);
  EXPECT_FALSE(t.BNewDay());
  // The three ticks land on 00:00:00, 00:00:01 and 00:00:02. The count stays at one although two
  // ticks follow the change.
  for (int i = 0; i < 3; ++i) Tick(1);  // the event is queued, then delivered at the next tick
  EXPECT_EQ(newDays, 1);
  EXPECT_TRUE(t.BNewDay());
  EXPECT_EQ(t.ILoginDay(), 2);
  // The login time has moved to the tick that met the new date, 23:00:00 UTC or local midnight,
  // and the two later ticks leave it alone.
  EXPECT_EQ(t.iLoginTime(), Utc(2024, 3, 6, 23));
  EXPECT_EQ(t.NewDayCountdown(), 86400 - 2);
}

TEST_F(TimeCommonTest, TheCountdownAcrossADaylightSavingChangeEndsAtTheRealMidnight) {
  TimeCommon::SetTimeZone(SpringForward());
  SetNow(Utc(2024, 3, 30, 23, 0, 30));  // 31 March 00:00:30 local, a 23-hour day
  TimeCommon& t = module();
  CountNewDays();
  // The day has 23 hours and 30 seconds are gone, which leaves 82770 seconds. Adding a flat 24
  // hours to the last midnight would give an hour too many.
  EXPECT_EQ(t.NewDayCountdown(), 23 * 3600 - 30);
  // Twenty-two hours of real time lead to 23:00:30 local, because the clock skipped an hour on the
  // way. It is still 31 March, so no event is due.
  for (int i = 0; i < 22; ++i) Tick(3600);
  EXPECT_EQ(newDays, 0);
  Tick(3600);  // 1 April 00:00:30 local
  // A further second, only to let the queued event be delivered.
  Tick(1);
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(t.ILoginDay(), 2);
  EXPECT_EQ(t.NewDayCountdown(), 24 * 3600 - 30 - 1);
}

TEST_F(TimeCommonTest, ACountdownThatEndsBeforeTheDateChangesWaitsForTheDate) {
  SetNow(Utc(2024, 3, 6, 23, 59, 50));
  TimeCommon& t = module();
  CountNewDays();
  // Twenty seconds of frame time use up the ten-second countdown while nowMs stays at 23:59:50.
  ModuleEntry::Update(20, 20);  // frame time ran ahead of the wall clock
  // An empty tick, which would deliver a new-day event if the one before had wrongly queued it.
  ModuleEntry::Update(0, 0);
  EXPECT_EQ(newDays, 0);
  // The countdown is back at the ten seconds the wall clock still has to go, so frame time alone
  // cannot end the day.
  EXPECT_EQ(t.NewDayCountdown(), 10);
  Tick(10);
  Tick(0);
  EXPECT_EQ(newDays, 1);
}

TEST_F(TimeCommonTest, ANewDayIsAnotherLocalDate) {
  struct Case {
    const char* name;
    kiosa::TimeZone zone;
    int64_t before;
    int64_t now;
    bool newDay;
  };
  // The first two cases catch a comparison of too little of the date: a month later the day number
  // is the same, and a year later the day and month are. In the last, 21:00 UTC is 23:00 local and
  // 22:30 UTC is 00:30 on the next date.
  const Case cases[] = {
      {"a month later", kiosa::TimeZone::fixed(0), Utc(2024, 3, 5, 10), Utc(2024, 4, 5, 10), true},
      {"the same date a year later", kiosa::TimeZone::fixed(0), Utc(2024, 3, 5, 10), Utc(2025, 3, 5, 10), true},
      {"later the same day", kiosa::TimeZone::fixed(0), Utc(2024, 3, 5, 1), Utc(2024, 3, 5, 23), false},
      // In summer both instants are 11 June local (00:30 and 01:00); the winter offset would put
      // the first on 10 June.
      {"summer time", SpringForward(), Utc(2024, 6, 10, 22, 30), Utc(2024, 6, 10, 23), false},
      {"east of UTC, past local midnight", kiosa::TimeZone::fixed(120), Utc(2024, 3, 5, 21), Utc(2024, 3, 5, 22, 30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no Restart in this loop, so a zone set here must also take effect on a module that
    // is already running.
    TimeCommon::SetTimeZone(c.zone);
    ITimeCommon& t = time();
    SetNow(c.now);
    EXPECT_EQ(t.IsNewDay(c.before), c.newDay);
  }
}

TEST_F(TimeCommonTest, StartsOfDaysAndWeeks) {
  TimeCommon::SetTimeZone(kiosa::TimeZone::fixed(120));
  ITimeCommon& t = time();
  struct Case {
    const char* name;
    int64_t now;
    int64_t weekStart;
    int64_t dayStart;
  };
  const int64_t monday = Utc(2024, 3, 3, 22);  // 4 March 00:00 local
  // Weeks run from Monday to Sunday in local time. Sunday 10 March therefore still belongs to the
  // week of 4 March, while 22:30 UTC that evening is 00:30 on Monday and opens a new week.
  const Case cases[] = {
      {"Wednesday", Utc(2024, 3, 6, 10), monday, Utc(2024, 3, 5, 22)},
      {"Sunday", Utc(2024, 3, 10, 10), monday, Utc(2024, 3, 9, 22)},
      {"Monday morning", Utc(2024, 3, 3, 23), monday, monday},
      {"Sunday late, local Monday", Utc(2024, 3, 10, 22, 30), Utc(2024, 3, 10, 22), Utc(2024, 3, 10, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow(c.now);
    EXPECT_EQ(t.GetWeekZeroTime(), c.weekStart);
    // A zero time and a default-constructed text both stand for the current day.
    EXPECT_EQ(t.GetTodayZeroTime(int64_t{0}), c.dayStart);
    EXPECT_EQ(t.GetTodayZeroTime(std::string()), c.dayStart);
  }
  // A given time is used instead of the clock: 23:00 UTC on 1 January is 01:00 on 2 January local,
  // whose midnight is 22:00 UTC on the 1st.
  EXPECT_EQ(t.GetTodayZeroTime(Utc(2024, 1, 1, 23)), Utc(2024, 1, 1, 22));
  const LocalDateTime d = t.GetDateBySecond(Utc(2024, 3, 5, 23, 4, 5));
  EXPECT_EQ(d.ToString(), "3/6/2024 1:04:05 AM");
}

TEST_F(TimeCommonTest, DateTextsGiveTheirLocalMidnight) {
  TimeCommon::SetTimeZone(SpringForward());
  ITimeCommon& t = time();
  struct Case {
    const char* text;
    int64_t start;
  };
  // A time of day in the text is dropped. The offset is that of the date asked for, not of today:
  // 5 March starts at UTC+1, so at 23:00 UTC the evening before, and 1 June at UTC+2, so at 22:00.
  const Case cases[] = {
      {"3/5/2024", Utc(2024, 3, 4, 23)},
      {"3/5/2024 8:30:00 PM", Utc(2024, 3, 4, 23)},
      {"2024-03-05", Utc(2024, 3, 4, 23)},
      {"2024/6/1", Utc(2024, 5, 31, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(t.GetTodayZeroTime(std::string(c.text)), c.start);
  }
  // With slashes and the year last, the month comes first, so 13/1/2024 has no such month. Dashes
  // are refused in that order, a day that its month lacks is not rolled over, and the year may not
  // be left out.
  for (const char* bad : {"not a date", "2/30/2024", "13/1/2024", "5-3-2024", "3/5"}) {
    SCOPED_TRACE(bad);
    try {
      t.GetTodayZeroTime(std::string(bad));
      // A try block rather than EXPECT_THROW, since the message must carry the refused text. A
      // missing exception is recorded without leaving the loop.
      ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("TTime GetTodayZeroTime Fail sTime:") + bad);
    }
  }
}

TEST_F(TimeCommonTest, AMidnightSkippedByAChangeStartsTheDayAtTheChange) {
  // At 2024-09-08 04:00 UTC local time jumps from 23:59:59 (UTC-4) to 01:00 (UTC-3).
  const int64_t change = Utc(2024, 9, 8, 4);
  TimeCommon::SetTimeZone(kiosa::TimeZone::withChange(-240, change, -180));
  SetNow(Utc(2024, 9, 8, 12));
  EXPECT_EQ(time().GetTodayZeroTime(int64_t{0}), change);
  // The day before has an ordinary midnight, at UTC-4 and so at 04:00 UTC.
  EXPECT_EQ(time().GetTodayZeroTime(std::string("9/7/2024")), Utc(2024, 9, 7, 4));
}

TEST_F(TimeCommonTest, SecondsFormat) {
  struct Case {
    const char* format;
    int seconds;
    const char* fill;
    const char* text;
  };
  // The length of the fill is the least width of a number: 9 with "000" gives "009", and 1 with
  // "0" stays "1". Longer hours are kept up to four digits and then lose the leading ones, so
  // 12345 hours show as 2345. A unit absent from the format is not carried into the next: 3725
  // seconds as "m:s" is 02:05, without the hour.
  const Case cases[] = {
      {"h:m:s", 3725, "00", "01:02:05"},      {"h:m:s", 100 * 3600, "00", "100:00:00"},
      {"m:s", 3725, "00", "02:05"},           {"m:s", 125, "00", "02:05"},
      {"h:m:s", 1000 * 3600, "00", "1000:00:00"}, {"h:m:s", 12345 * 3600 + 61, "00", "2345:01:01"},
      {"m分s秒", 65, "0", "1分5秒"},          {"s", 9, "000", "009"},
  };
  ITimeCommon& t = time();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + std::string(" ") + std::to_string(c.seconds));
    EXPECT_EQ(t.SecondsFormat(c.format, c.seconds, c.fill), c.text);
  }
  EXPECT_THROW(t.SecondsFormat("h:m", 10, ""), Exception);
}

TEST_F(TimeCommonTest, TheCaptureTimerMeasuresFromTheLastCapture) {
  ITimeCommon& t = time();
  t.StartCaptureTimer("InitTime");
  nowMs += 250;
  EXPECT_EQ(t.CaptureTimer("InitTime"), 250);
  nowMs += 100;
  // Gives 100, not 350, because each capture restarts the measurement. It does so under another
  // name too, so the names do not keep separate timers.
  EXPECT_EQ(t.CaptureTimer("other"), 100);
}

TEST_F(TimeCommonTest, PauseStopsTheTickAndGameTimeAndResumeRestoresThem) {
  StartFramework();
  ITimeCommon& t = time();
  struct Case {
    const char* name;
    float scale;
    int pauses;
    bool ctlTime;
    float pausedScale;
    float resumedScale;
  };
  // Pauses do not add up: one resume ends two of them. The second pause must not take the scale of
  // 0 left by the first as the one to restore, or game time would stay stopped.
  const Case cases[] = {
      {"one pause", 1, 1, true, 0, 1},
      {"two pauses, one resume", 1, 2, true, 0, 1},
      {"half speed", 0.5f, 1, true, 0, 0.5f},
      {"tick only", 0.5f, 1, false, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the pause, since this is the scale that Resume has to bring back.
    player.setTimeScale(c.scale);
    for (int i = 0; i < c.pauses; ++i) t.Pause(c.ctlTime);
    EXPECT_TRUE(t.IsPausing());
    EXPECT_EQ(player.time().timeScale, c.pausedScale);
    t.Resume(c.ctlTime);
    EXPECT_FALSE(t.IsPausing());
    EXPECT_EQ(player.time().timeScale, c.resumedScale);
  }
}

// ---- an ad from the fake host --------------------------------------------------------------

class TickProbe : public ModuleAbstract {
 public:
  TickProbe() { bInitEnd = true; }
  // Counts module ticks, which shows for any frame whether the tick ran or was skipped.
  void Update(float, float) override { ++ticks; }
  int ticks = 0;
};

TEST_F(TimeCommonTest, AnAdFromTheHostPausesTheTickAndGameTimeUntilItEnds) {
  // Registered before GetModuleInternal asks for it below, with the base and constructor a module
  // made on request needs.
  kiosa::rt::registry().add<TickProbe>("Zun.TickProbe").base<ModuleAbstract>().constructible();
  kiosa::FakeHost& host = UseFakeHost();
  StartFramework();
  auto* probe = ModuleEntry::GetModuleInternal<TickProbe>();
  // Drops what startup recorded, so that the final comparison holds only the calls caused by the
  // ad.
  ServiceCalls().clear();
  // At a quarter of a second a frame, an ad of one second covers four frames, from 2 to 6.
  const float frame = 0.25f;
  player.step(frame);
  zun::package()->Post("AdsCommon", "ShowVideoAd", {});  // in frame 1; the ad lasts 1 s

  // The two flags disagree at the edges: in frame 2 game time had already moved when the pause
  // arrived, and in frame 6 it had already stood still when the resume did.
  struct Expect {
    int64_t frame;
    bool paused;     // the module tick skipped this frame
    bool timeMoved;  // game time advanced this frame (it advances before the host is heard)
  };
  // Frame 2 delivers the start; frame 6 (1 s later) the end; frame 7 the completion.
  const Expect timeline[] = {{2, true, true}, {3, true, false}, {5, true, false}, {6, false, false}, {7, false, true}};
  bool loomRanWhilePaused = false;
  for (const Expect& e : timeline) {
    while (player.time().frameCount < e.frame - 1) player.step(frame);
    // Queued work has to run even in a paused frame. The flag is read inside the action, so it
    // becomes true only if the action ran during the pause.
    if (e.paused) Loom::Get()->QueueOnMainThread([&] { loomRanWhilePaused |= zun::instance()->bPause; });
    // Taken just before the single step, so that the comparisons below speak of this frame alone
    // and not of those skipped over.
    const int ticksBefore = probe->ticks;
    const double gameTimeBefore = player.time().time;
    player.step(frame);
    SCOPED_TRACE(e.frame);
    EXPECT_EQ(zun::instance()->bPause, e.paused);
    EXPECT_EQ(player.time().timeScale, e.paused ? 0.0f : 1.0f);
    EXPECT_EQ(probe->ticks > ticksBefore, !e.paused);
    EXPECT_EQ(player.time().time > gameTimeBefore, e.timeMoved);
  }
  EXPECT_TRUE(loomRanWhilePaused);
  EXPECT_EQ(ServiceCalls(), (std::vector<std::string>{"onVideoCompleted true"})) << "the completion reaches the ads module";
  EXPECT_GT(probe->ticks, 0);
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "[zun.info] ZunManager onAdsPlayStateChange bShow:True"));
  EXPECT_EQ(host.pending(), 0u);
}

}  // namespace
}  // namespace Zun::Testing
