// The console's records: copies of the capture's records, their row, detail and copy texts,
// and the filter bit of each type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugpanel/pages/log_item_data_model.h"

namespace Zun::Testing {
namespace {

// Checks the console's record type and its text functions on hand-made records, with no player,
// page or module running. Record fills in the fields directly, and the tests compare the row,
// clock, detail and copy texts with exact strings. One test goes through a capture node instead,
// to show that the record made from it does not depend on it afterwards.
LogItemDataModel Record(DebugLogType type, int64_t localMs, int32_t frame, std::string message, std::string stack = {}) {
  LogItemDataModel r;
  r.LogType = type;
  r.LogTime = localMs;
  r.LogFrameCount = frame;
  r.LogMessage = std::move(message);
  r.StackTrack = std::move(stack);
  return r;
}

// 9 h 5 min is 545 minutes, and with 3 s that is 32703 seconds, so the value is 32703007
// milliseconds after midnight.
constexpr int64_t kAt090503007 = ((9 * 60 + 5) * 60 + 3) * 1000LL + 7;

// One colour tag encloses clock, frame number and message. Log and Assert both expect white, so
// the colour does not tell those two apart.
TEST(ConsoleRecordsTest, RowTextsCarryTheColourOfTheirType) {
  struct Case {
    DebugLogType type;
    const char* text;
  } cases[] = {
      {DebugLogType::Error, "<color=#ff0000ff>[09:05:03.007][812] disk-full</color>"},
      {DebugLogType::Warning, "<color=#ffeb04ff>[09:05:03.007][812] disk-full</color>"},
      {DebugLogType::Exception, "<color=#b23333ff>[09:05:03.007][812] disk-full</color>"},
      {DebugLogType::Log, "<color=#ffffffff>[09:05:03.007][812] disk-full</color>"},
      {DebugLogType::Assert, "<color=#ffffffff>[09:05:03.007][812] disk-full</color>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsoleRowText(Record(c.type, kAt090503007, 812, "disk-full")), c.text) << static_cast<int>(c.type);
}

TEST(ConsoleRecordsTest, ClockTextIsTheTimeOfDayOfTheLocalTime) {
  EXPECT_EQ(ConsoleClockText(0), "00:00:00.000");
  // Whole days drop out: three days plus the time of day gives the same text as the time alone.
  EXPECT_EQ(ConsoleClockText(3 * 86400000LL + kAt090503007), "09:05:03.007");
  EXPECT_EQ(ConsoleClockText(86400000LL - 1), "23:59:59.999");
  // The C++ remainder of -1 is -1, so a negative time has to be moved up by one day: 86400000 - 1
  // is the last millisecond before midnight.
  EXPECT_EQ(ConsoleClockText(-1), "23:59:59.999");  // before 1970 in the local zone
}

TEST(ConsoleRecordsTest, DetailAndCopyTexts) {
  // The message carries tags of its own, and both texts pass them through unescaped. Clock and
  // frame number appear in neither.
  const LogItemDataModel r = Record(DebugLogType::Warning, 0, 1, "low <b>memory</b>", "at a\nat b");
  EXPECT_EQ(ConsoleDetailText(r), "<color=#ffeb04ff><b>low <b>memory</b></b></color>");
  EXPECT_EQ(ConsoleCopyText(r), "low <b>memory</b>\n\nat a\nat b");
}

TEST(ConsoleRecordsTest, RecordsAreCopiesAndClearingDropsOnlyTheTexts) {
  LogNode node;
  node.m_LogTime = kAt090503007;
  node.m_LogFrameCount = 812;
  node.m_LogType = DebugLogType::Exception;
  node.m_LogMessage = "boom";
  node.m_StackTrack = "at here";
  const std::shared_ptr<LogItemDataModel> record = LogItemDataModel::Create(node);
  node.Clear();  // the capture recycles its node; the copy keeps its values
  EXPECT_EQ(record->LogMessage, "boom");
  EXPECT_EQ(record->StackTrack, "at here");
  record->Clear();
  EXPECT_TRUE(record->LogMessage.empty());
  EXPECT_TRUE(record->StackTrack.empty());
  // Frame number and type survive Clear, so they cannot be used to recognise a cleared record.
  EXPECT_EQ(record->LogFrameCount, 812);
  EXPECT_EQ(record->LogType, DebugLogType::Exception);
}

// Pins each type to the filter flag of the same name; a mapping that gives a type another type's
// flag value fails here.
TEST(ConsoleRecordsTest, FilterBitsFollowTheTypeNumbers) {
  EXPECT_EQ(FilterBitOf(DebugLogType::Error), static_cast<int32_t>(LogTypeFilter::Error));
  EXPECT_EQ(FilterBitOf(DebugLogType::Assert), static_cast<int32_t>(LogTypeFilter::Assert));
  EXPECT_EQ(FilterBitOf(DebugLogType::Warning), static_cast<int32_t>(LogTypeFilter::Warning));
  EXPECT_EQ(FilterBitOf(DebugLogType::Log), static_cast<int32_t>(LogTypeFilter::Log));
  EXPECT_EQ(FilterBitOf(DebugLogType::Exception), static_cast<int32_t>(LogTypeFilter::Exception));
}

}  // namespace
}  // namespace Zun::Testing
