/*
 * Tests host scripts, which are text files with one frame number, message kind and host text per
 * line. Parsing gives lines sorted by frame and reports bad ones by line number without giving up
 * the rest. Playing queues the lines in HostScriptPlayer, which delivers them to a receiver object
 * as the player steps through their frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/player.h"
#include "engine/platform/host_script.h"
#include "tests/engine/platform/host_test_support.h"

namespace kiosa {
namespace {

using test::HostText;
using test::LogCapture;
using test::RecordingReceiver;

constexpr const char* CB = "PlatformCallBack";
constexpr const char* EV = "PlatformEventMessage";

TEST(HostScriptParse, ReadsFramesKindsAndTextsSkippingCommentsAndBlankLines) {
  LogCapture log;
  const HostScript script = parseHostScript(
      "# an ad\n"
      "\n"
      "  30 event ["
      "\"Ads_Play_State_Change\",true]  \r\n"
      "91\tcallback\t[\"AdsCommon\",\"onVideoCompleted\",[true]]\n"
      "90 PlatformEventMessage [\"Ads_Play_State_Change\",false]\n",
      "ad.txt");
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].frame, 30);
  EXPECT_EQ(script.lines[0].method, EV);
  EXPECT_EQ(script.lines[0].text, R"(["Ads_Play_State_Change",true])");
  // Comments and blank lines are counted, so the number matches what an editor shows.
  EXPECT_EQ(script.lines[0].lineNumber, 3);
  EXPECT_EQ(script.lines[1].frame, 90);  // sorted by frame
  EXPECT_EQ(script.lines[2].method, CB);
  // Sorting moved this line to the end, but it keeps the number it had in the file.
  EXPECT_EQ(script.lines[2].lineNumber, 4);
  EXPECT_TRUE(log.records.empty());
}

TEST(HostScriptParse, AMalformedLineIsReportedByLineAndTheRestIsKept) {
  struct Case {
    const char* line;
    const char* problem;
  };
  // The parts are checked from left to right and the first problem is the one reported: 12 alone
  // fails on its missing kind, 12 callback gets past that and fails on the text.
  const Case cases[] = {
      {"abc event [1]", "the frame is not a whole number of 0 or more"},
      {"-3 event [1]", "the frame is not a whole number of 0 or more"},
      {"12x event [1]", "the frame is not a whole number of 0 or more"},
      {"12 shout [1]", "the kind is neither callback nor event"},
      {"12", "the kind is neither callback nor event"},
      {"12 callback", "the host text is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LogCapture log;
    const HostScript script =
        parseHostScript(std::string("1 event [\"A\"]\n") + c.line + "\n3 event [\"B\"]\n", "road.txt");
    ASSERT_EQ(script.lines.size(), 2u);
    EXPECT_EQ(script.lines[1].text, R"(["B"])");
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.has(LogType::Error, std::string("host script road.txt:2: ") + c.problem + ": " + c.line));
  }
}

TEST(HostScriptParse, ATextThatIsNotJsonIsSentAsWrittenWithAWarning) {
  LogCapture log;
  // Keeping the broken text allows a script to replay damaged host messages, so this is a warning
  // and not an error.
  const HostScript script = parseHostScript("5 callback [\"AdsCommon\",", "bad.txt");
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(script.lines[0].text, "[\"AdsCommon\",");
  EXPECT_TRUE(log.has(LogType::Warning, "host script bad.txt:1: the host text is not JSON; sent as written"));
  EXPECT_EQ(log.count(LogType::Error), 0);
}

class HostScriptPlayTest : public ::testing::Test {
 protected:
  // Also runs after tests that never wrote the file; removing a path that does not exist is not an
  // error.
  void TearDown() override { std::filesystem::remove(file); }

  Player player;
  RecordingReceiver manager{player};
  // The process id keeps test processes running at the same time from using each other's file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kiosa-host-script-" + std::to_string(::getpid()) + ".txt");
};

TEST_F(HostScriptPlayTest, AFileReplaysIntoTheGameAtItsFramesAndAMalformedLineDoesNotStopIt) {
  {
    // The inner block closes the stream, so the whole text is on disk before the script is read.
    std::ofstream out(file);
    out << "0 event [\"early\"]\n"
           "2 event [\"Ads_Play_State_Change\",true]\n"
           "two event [\"lost\"]\n"
           "4 event [\"Ads_Play_State_Change\",false]\n"
           "4 callback [\"AdsCommon\",\"onVideoCompleted\",[true]]\n";
  }
  LogCapture log;
  ASSERT_TRUE(playHostScriptFile(player, file));
  EXPECT_TRUE(log.has(LogType::Error, ":3: the frame is not a whole number of 0 or more: two event"));
  // Five lines were written and one is malformed, which leaves four.
  EXPECT_EQ(player.system<HostScriptPlayer>().pending(), 4u);
  player.run(5, 0.02f);
  // The two texts of frame 4 must arrive in the order they have in the file.
  EXPECT_EQ(manager.received, (std::vector<HostText>{
                                  {1, EV, R"(["early"])"},  // frame 0 is past: the next frame
                                  {2, EV, R"(["Ads_Play_State_Change",true])"},
                                  {4, EV, R"(["Ads_Play_State_Change",false])"},
                                  {4, CB, R"(["AdsCommon","onVideoCompleted",[true]])"},
                              }));
  EXPECT_EQ(player.system<HostScriptPlayer>().pending(), 0u);
}

TEST_F(HostScriptPlayTest, AnUnreadableFileIsReportedAndPlaysNothing) {
  LogCapture log;
  // Treats the script's own path as a directory. Nothing exists there, so opening it has to fail.
  EXPECT_FALSE(playHostScriptFile(player, file / "missing.txt"));
  EXPECT_TRUE(log.has(LogType::Error, "cannot be read"));
}

TEST_F(HostScriptPlayTest, TextsForAnObjectThatIsNotThereAreReportedAndTheScriptGoesOn) {
  HostScript script = parseHostScript("1 event [\"a\"]\n2 event [\"b\"]\n", "s");
  LogCapture log;
  // Two scripts play side by side. This one names an object that does not exist; the next gives no
  // name and so reaches the manager of the fixture.
  player.system<HostScriptPlayer>().play(script, "Nobody");
  player.system<HostScriptPlayer>().play(parseHostScript("2 event [\"c\"]\n", "t"));
  player.run(3, 0.02f);
  // One error for each undelivered text: the first failure does not cancel the rest of its script.
  EXPECT_EQ(log.count(LogType::Error), 2);
  EXPECT_EQ(manager.texts(), (std::vector<std::string>{R"(["c"])"}));
}

}  // namespace
}  // namespace kiosa
