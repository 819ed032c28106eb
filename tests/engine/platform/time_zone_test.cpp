/*
 * Checks conversion between UTC instants in seconds and local times, for zones with a fixed offset
 * or one change of offset. Offsets are minutes added to UTC; the way back has to choose when a
 * local time is missing or occurs twice.
 */
#include <gtest/gtest.h>

#include "engine/platform/time_zone.h"

namespace kiosa {
namespace {

constexpr int64_t kChange = 1711846800;  // 2024-03-31 01:00 UTC

TEST(TimeZone, OffsetsInForceAtEachInstant) {
  const TimeZone zone = TimeZone::withChange(60, kChange, 120);
  EXPECT_EQ(zone.offsetMinutesAt(kChange - 1), 60);
  // The new offset already holds at the instant of the change.
  EXPECT_EQ(zone.offsetMinutesAt(kChange), 120);
  EXPECT_EQ(zone.toLocal(kChange - 1), kChange - 1 + 3600);
  EXPECT_EQ(zone.toLocal(kChange), kChange + 7200);
  EXPECT_EQ(TimeZone::fixed(-300).toLocal(0), -300 * 60);
}

TEST(TimeZone, TheFirstInstantOfALocalTime) {
  struct Case {
    const char* name;
    TimeZone zone;
    int64_t local;
    int64_t instant;
  };
  // After the repeat, local kChange + 7200 minus the old 120 minutes would give kChange, but there
  // the offset is already 60, so the answer is kChange + 3600.
  const Case cases[] = {
      {"no change", TimeZone::fixed(120), kChange + 7200, kChange},
      {"before a skip", TimeZone::withChange(60, kChange, 120), kChange + 3600 - 1, kChange - 1},
      // 02:00 to 03:00 local does not exist: 02:30 begins at the change.
      {"inside a skip", TimeZone::withChange(60, kChange, 120), kChange + 3600 + 1800, kChange},
      {"after a skip", TimeZone::withChange(60, kChange, 120), kChange + 7200, kChange},
      // 02:00 to 03:00 local happens twice: 02:30 first comes under the earlier offset.
      {"inside a repeat", TimeZone::withChange(120, kChange, 60), kChange + 3600 + 1800, kChange - 1800},
      {"after a repeat", TimeZone::withChange(120, kChange, 60), kChange + 7200, kChange + 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.zone.firstInstantAtOrAfter(c.local), c.instant);
  }
}

TEST(TimeZone, TheSystemZoneGivesAnOffsetWithinADay) {
  const int32_t offset = TimeZone::system().offsetMinutesAt(kChange);
  // The result depends on the machine, so only the range of offsets in use is checked.
  EXPECT_LE(offset, 14 * 60);
  EXPECT_GE(offset, -12 * 60);
}

}  // namespace
}  // namespace kiosa
