/*
 * Replays a parsed host script against a running framework and checks its effect one step at a
 * time. Parsing reports the line with an unknown kind at once. The remaining lines act only as the
 * player steps, first switching the pause and time scale and at last reaching the recorded service
 * calls.
 */
#include "engine/platform/host_script.h"
#include "kernel/events/i_event_common.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

class HostScriptReplayTest : public RuntimeTest {};

TEST_F(HostScriptReplayTest, AScriptDrivesTheRunningFrameworkAndAMalformedLineDoesNotStopIt) {
  StartFramework();  // editor mode: no host, yet host texts still reach the manager
  const kiosa::HostScript script = kiosa::parseHostScript(
      "2 event [\"Ads_Play_State_Change\",true]\n"
      "3 event [\"Ads_Play_State_Change\",false\n"  // not JSON: sent, the manager reports it
      "3 shout [\"Ads_Play_State_Change\",false]\n"
      "4 event [\"Ads_Play_State_Change\",false]\n"
      "5 callback [\"AdsCommon\",\"onVideoCompleted\",[true]]\n",
      "ad.txt");
  // The 3 after the file name counts lines of the text, not the number that opens each line: "3
  // shout" is the third line, and the broken JSON is the second.
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "host script ad.txt:3: the kind is neither callback nor event"));
  player.system<kiosa::HostScriptPlayer>().play(script);

  Step();
  Step();
  EXPECT_TRUE(zun::instance()->bPause);
  EXPECT_EQ(player.time().timeScale, 0.0f);
  Step();
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "ZunManager PlatformEventMessage malformed text"));
  EXPECT_TRUE(zun::instance()->bPause);
  Step();
  EXPECT_FALSE(zun::instance()->bPause);
  EXPECT_EQ(player.time().timeScale, 1.0f);
  Step();
  EXPECT_EQ(ServiceCalls(), (std::vector<std::string>{"onVideoCompleted true"}));
}

}  // namespace
}  // namespace Zun::Testing
