// The run's two clocks: the interstitial flag and the play-time reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/startup/play_clocks.h"

namespace {

/// The reports of a run of frames of these lengths, "3600" for the integer one.
std::vector<std::string> Reports(play_clocks& clocks, const std::vector<float>& frames) {
  std::vector<std::string> out;
  // A frame without a report adds nothing, so the list can be shorter than the list of frames.
  for (float dt : frames)
    if (auto report = clocks.countPlayTime(dt)) out.push_back(report->integer() ? std::to_string(report->value) : report->label);
  return out;
}

TEST(PlayClocks, PlayTimeReportsEachMarkOnceAtMostOnePerFrame) {
  // A mark is due once its lower bound is counted. The frames {4, 2, 2, 2} add up to 4, 6, 8 and
  // 10: 4 gives 0-5, 6 gives 5-10, 8 gives nothing and 10 gives 10-15.
  const struct {
    const char* name;
    std::vector<float> frames;
    std::vector<std::string> reports;
  } cases[] = {
      {"seven seconds of 0.5-s frames", std::vector<float>(14, 0.5f), {"0-5", "5-10"}},
      {"a 2-s frame from 4 s", {4, 2, 2}, {"0-5", "5-10"}},
      {"10-15 once 10 s are counted", {4, 2, 2, 2}, {"0-5", "5-10", "10-15"}},
      {"one long frame reports one mark", {100}, {"0-5"}},
  };
  for (const auto& c : cases) {
    // A new object for each case, because the counted time and the marks already reported carry
    // over between calls.
    play_clocks clocks;
    EXPECT_EQ(Reports(clocks, c.frames), c.reports) << c.name;
  }
}

TEST(PlayClocks, TheLastMarkIsAnIntegerAndStopsTheClock) {
  play_clocks clocks;
  // The first frame alone passes 3600 s, so the first 28 frames give one report each and the last
  // 12 give none.
  std::vector<std::string> reports = Reports(clocks, std::vector<float>(40, 4000.0f));
  ASSERT_EQ(reports.size(), 28u);
  EXPECT_EQ(reports[25], "900-1800");
  EXPECT_EQ(reports[26], "1800-3600");
  EXPECT_EQ(reports[27], "3600");
  EXPECT_FALSE(clocks.countPlayTime(1e6f));
}

TEST(PlayClocks, TheInterstitialFlagRisesAtTheIntervalAndTheClockWaitsWhileItIsSet) {
  play_clocks clocks;
  bool flag = false;
  // 39 frames of 1 s stay just below the interval of 40; the next call reaches it.
  for (int i = 0; i < 39; ++i) clocks.countInterstitial(1, 40, flag);
  EXPECT_FALSE(flag);
  clocks.countInterstitial(1, 40, flag);
  EXPECT_TRUE(flag);
  for (int i = 0; i < 100; ++i) clocks.countInterstitial(1, 40, flag);
  EXPECT_TRUE(flag);
  EXPECT_EQ(clocks.cur_ad_time, 0) << "nothing counts while the flag is set";
  flag = false;  // a chance used it
  // 39.5 s is still short of 40. Had any whole second been kept from the 100 calls above, the flag
  // would rise here.
  clocks.countInterstitial(39.5f, 40, flag);
  EXPECT_FALSE(flag);
}

}  // namespace
