// The analytics module over the real storage and host bridge: id prefixes, the empty label, the
// once-only register across restarts and resets, the editor tally, bucketed values and the
// attribution sends, in editor mode (read from the Dev lines) and against the fake host.

#include <string>
#include <vector>

#include "kernel/log/dev_log_switch.h"
#include "services/analytics/mob_click_cpp.h"
#include "tests/services/services_fixture.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Sends events through the analytics module and reads back what left it: from the captured log
// lines in editor mode, from the request log when a fake host is installed. Start() brings the
// module up, so a host or a stored value has to be in place before it is called. Sent() consumes
// the captured lines, so a check for a warning or another log line must come before it. The
// once-only register and the tally are checked as the JSON text kept in the preferences.
class Analytics : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    player.application().productName = "App";
  }
  // The lines are cleared last, so that Sent() reports the test's own events and nothing from
  // startup. Tests that restart call this again and take the new module instead of keeping the
  // earlier reference.
  MobClickCpp& Start() {
    StartFramework();
    zun::SetbInitComplete(true);
    DevLogSwitch::Set(true);
    lines.clear();
    return *ModuleEntry::GetModuleInternal<MobClickCpp>();
  }
  /// "id label" of every event sent since the last call (the editor's Dev lines).
  Strings Sent() {
    Strings out;
    const std::string head = "统计事件 > sEventID:";
    for (const kiosa::LogRecord& l : lines)
      if (size_t at = l.message.find(head); at != std::string::npos) {
        // A line holding "sEventID:App_X value:a</color>" is cut down to "App_X a": the text after
        // the head, up to the closing tag, split at " value:", whose seven characters are skipped.
        std::string rest = l.message.substr(at + head.size());
        rest = rest.substr(0, rest.find("</color>"));  // Dev lines are coloured
        const size_t value = rest.find(" value:");
        out.push_back(rest.substr(0, value) + " " + rest.substr(value + 7));
      }
    lines.clear();
    return out;
  }
  // Keys carry the product name set in SetUp as their prefix. A key that was never written reads
  // as an empty string, which differs from a stored empty map, "{}".
  std::string Stored(const std::string& key) const { return prefs->getOr("App_" + key, ""); }
};

TEST_F(Analytics, IdsGetTheApplicationsNameUnlessFinalAndEmptyLabelsADash) {
  MobClickCpp& mob = Start();
  struct Case {
    const char* name;
    std::function<void()> send;
    const char* sent;
    bool warns;
  };
  const Case cases[] = {
      {"int label", [&] { mob.Event("LevelStart", 3, false, false); }, "App_LevelStart 3", false},
      {"already prefixed", [&] { mob.Event("App_LevelStart", 3, false, false); }, "App_LevelStart 3", true},
      {"final id", [&] { mob.Event("C_Window_Open", "Home", false, true); }, "C_Window_Open Home", false},
      {"empty label", [&] { mob.Event("Level_Win", "", false, false); }, "App_Level_Win -", false},
      {"video", [&] { mob.OnVideoAD("shop"); }, "App_VideoAD shop", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    // The warning has to be looked up before Sent(), which empties the lines.
    const bool warned = Logged(kiosa::LogType::Warning, "zun.mobClick.Event 已经自动加插件前缀，事件id[App_LevelStart]请去掉插件");
    EXPECT_EQ(Sent(), Strings{c.sent});
    EXPECT_EQ(warned, c.warns);
  }
}

TEST_F(Analytics, DeviceEventsReachTheHostAndAreNotTallied) {
  kiosa::FakeHost& host = UseFakeHost();
  MobClickCpp& mob = Start();
  mob.Event("LevelStart", 3, false, false);
  mob.Event("App_LevelStart", "x", false, false);
  mob.TenjinEvent("Buy", 2, false, false);
  mob.FirebaseEvent("Buy", "", false, true);
  Strings posted;
  // Uploads are told apart by their two arguments, the id and the label; other requests to the
  // same helper are skipped.
  for (const kiosa::HostRequest& r : host.requests())
    if (r.helper == "PackageCommon" && r.call == "CallFunction_String" && r.args.size() == 2)
      posted.push_back(r.func + " " + r.args[0] + " " + r.args[1]);
  EXPECT_EQ(posted, (Strings{"UploadToGA App_LevelStart 3", "UploadToGA App_LevelStart x", "TenjinEvent App_Buy 2",
                             "FirebaseEvent Buy -"}));
  EXPECT_FALSE(Logged(kiosa::LogType::Warning, "已经自动加插件前缀")) << "the warning is the editor's";
  EXPECT_TRUE(mob.GetSimulationMap().empty());
  EXPECT_EQ(Stored(MobClickCpp::kSimulationMapKey), "");
}

TEST_F(Analytics, OnceOnlyEventsAreSentOncePerInstallationUntilTheRegisterIsReset) {
  MobClickCpp* mob = &Start();
  // The register's key is the id and the label joined by an underscore, so the second "a" is
  // swallowed while "b" still goes out.
  mob->Event("X", "a", true, false);
  mob->Event("X", "a", true, false);
  mob->Event("X", "b", true, false);
  EXPECT_EQ(Sent(), (Strings{"App_X a", "App_X b"}));
  EXPECT_EQ(Stored(MobClickCpp::kDebugMapKey), R"({"App_X_a":true,"App_X_b":true})");

  Restart();
  mob = &Start();
  mob->Event("X", "a", true, false);
  mob->Event("X", "b", true, false);
  EXPECT_TRUE(Sent().empty()) << "remembered across a restart";

  // The reset empties both maps and writes them out as "{}", after which the same two events count
  // as new.
  mob->ResetSimulation();
  EXPECT_EQ(Stored(MobClickCpp::kDebugMapKey), "{}");
  EXPECT_EQ(Stored(MobClickCpp::kSimulationMapKey), "{}");
  mob->Event("X", "a", true, false);
  mob->Event("X", "b", true, false);
  EXPECT_EQ(Sent(), (Strings{"App_X a", "App_X b"}));
}

TEST_F(Analytics, TheEditorTallyCountsEachIdAndLabelInTheOrderFirstSeen) {
  MobClickCpp* mob = &Start();
  for (int i = 0; i < 3; ++i) mob->Event("X", "a", false, false);
  mob->Event("B", "z", false, false);
  // A literal dash and an empty label end up under the same label "-", as the entry for App_A
  // shows.
  mob->Event("X", "-", false, false);
  mob->Event("A", "", false, false);
  // The ids stand in the order X, B, A as first sent, not sorted, and that order has to survive
  // being stored and read back.
  EXPECT_EQ(Stored(MobClickCpp::kSimulationMapKey), R"({"App_X":{"a":3,"-":1},"App_B":{"z":1},"App_A":{"-":1}})");
  Restart();
  mob = &Start();
  const MobClickCpp::SimulationMap& tally = mob->GetSimulationMap();
  ASSERT_NE(tally.find("App_X"), nullptr);
  EXPECT_EQ(*tally.find("App_X")->find("a"), 3);
  Strings ids;
  for (const auto& [id, labels] : tally) ids.push_back(id);
  EXPECT_EQ(ids, (Strings{"App_X", "App_B", "App_A"}));

  mob->Event("B", "z", false, false);
  EXPECT_EQ(Stored(MobClickCpp::kSimulationMapKey), R"({"App_X":{"a":3,"-":1},"App_B":{"z":2},"App_A":{"-":1}})")
      << "a restart keeps every id in its place";
  mob->ResetSimulation();
  // The quote in the label must be escaped in the stored text, or the map could not be parsed at
  // the next start.
  mob->Event("N", "a\"b", false, false);
  EXPECT_EQ(Stored(MobClickCpp::kSimulationMapKey), R"({"App_N":{"a\"b":1}})");
}

TEST_F(Analytics, AStoredMapThatIsNoObjectIsReportedAndReadAsEmpty) {
  // The text is a cut-off array, written under the full key before Start() so that the module
  // meets it when it loads.
  prefs->set("App_simulationMap", "[1,");
  MobClickCpp& mob = Start();
  EXPECT_TRUE(mob.GetSimulationMap().empty());
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "MobClickCpp: the stored simulationMap is no JSON object"));
}

TEST_F(Analytics, GroupedValuesAreSentAsTheirBucket) {
  MobClickCpp& mob = Start();
  struct Case {
    int value, step, max;
    const char* prefix;
    const char* label;
  };
  // A value is capped at the maximum and rounded down to a multiple of the step: 37 with step 10
  // gives 30, 7 gives 0, and 370 is capped to 100. A step of 0 yields 0 instead of a division by
  // zero, and an empty prefix drops the underscore too.
  const Case cases[] = {
      {37, 10, 100, "lv", "lv_30"}, {7, 10, 100, "lv", "lv_0"}, {370, 10, 100, "lv", "lv_100"},
      {37, 10, 100, "", "30"},      {37, 0, 100, "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mob.EventGroup("Level", c.value, c.step, c.max, c.prefix);
    EXPECT_EQ(Sent(), Strings{std::string("App_Level ") + c.label});
  }
}

TEST_F(Analytics, AttributionSendsKeepTheirOwnOnceOnlyKeys) {
  MobClickCpp& mob = Start();
  // The same id and label go out once per channel, because the attribution keys end in "_tenjin"
  // or "_firebase" and so never collide with the plain key "App_T_a".
  mob.Event("T", "a", true, false);
  mob.TenjinEvent("T", "a", true, false);
  mob.TenjinEvent("T", "a", true, false);
  mob.FirebaseEvent("T", 5, true, false);
  mob.FirebaseEvent("T", 5, true, false);
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "tenjin打点 > sEventID:App_T value:a"));
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "Firebase打点 > sEventID:App_T value:5"));
  EXPECT_EQ(Sent(), Strings{"App_T a"});
  EXPECT_EQ(Stored(MobClickCpp::kDebugMapKey), R"({"App_T_a":true,"App_T_a_tenjin":true,"App_T_5_firebase":true})");
  EXPECT_TRUE(mob.GetSimulationMap().find("App_T") != nullptr) << "only Event is tallied";
  EXPECT_EQ(mob.GetSimulationMap().size(), 1u);
}

}  // namespace
}  // namespace Zun::Testing
