/*
 * Checks the bridge that sends requests from the game to a host platform and reads its replies. A
 * call becomes a JSON text with helper, function and argument list, and the first element of the
 * JSON array in the reply is the result. Tests switch between editor mode, where the bridge
 * answers by itself, and device mode, where a fake host records requests and gives the replies a
 * test has set. The last part follows an exit: the event is raised at once, while the call to the
 * host waits for the next frame.
 */
#include "kernel/events/i_event_common.h"
#include "kernel/package/package_common.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::FakeHost;

class PackageTest : public RuntimeTest {
 protected:
  /// The bridge through its interface alone.
  IPackageCommon& package() { return *zun::package(); }
  /// The CallFunction_String requests of one function, as the host received them.
  std::vector<std::string> requestTexts(const kiosa::FakeHost& host, const std::string& func) const {
    std::vector<std::string> out;
    // The host also records the question whether a function exists, under the same function name.
    // Filtering by call keeps just the real posts.
    for (const kiosa::HostRequest& r : host.requestsFor(func))
      if (r.call == "CallFunction_String") out.push_back(r.text);
    return out;
  }
};

TEST_F(PackageTest, ReadsTheFirstElementOfTheHostsReply) {
  FakeHost& host = UseFakeHost();
  struct Case {
    const char* reply;
    std::optional<std::string> result;
    kiosa::LogType logType;  // Log: nothing expected
    const char* logged;
  };
  // Scalars come back as text, with true written "True". A list works when it is quoted, while a
  // bare nested list gives no value and a warning. An empty list is silent; text that is not a
  // JSON array logs an error.
  const Case cases[] = {
      {R"(["abc"])", "abc", kiosa::LogType::Log, ""},
      {"[5]", "5", kiosa::LogType::Log, ""},
      {"[1.5]", "1.5", kiosa::LogType::Log, ""},
      {"[true]", "True", kiosa::LogType::Log, ""},
      {R"(["[1,2]"])", "[1,2]", kiosa::LogType::Log, ""},  // a list travels as a string
      {"[]", std::nullopt, kiosa::LogType::Log, ""},
      {"", std::nullopt, kiosa::LogType::Log, ""},
      {"[[1,2]]", std::nullopt, kiosa::LogType::Warning, "JsonValue转换string 其类型是:Array"},
      {"[null]", std::nullopt, kiosa::LogType::Warning, "JsonValue转换string 其类型是:Null"},
      {R"([{"a":1}])", std::nullopt, kiosa::LogType::Warning, "JsonValue转换string 其类型是:Object"},
      {"[1,", std::nullopt, kiosa::LogType::Error, R"(-- result:[1, -- post::{"helper":"PackageCommon","func":"Probe","arg":[]})"},
      {R"({"a":1})", std::nullopt, kiosa::LogType::Error, "the reply is not a JSON array-- result:"},
  };
  package();  // made first: without a manager its creation warns
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Lines pile up over the cases, and an old warning would fail the count below.
    lines.clear();
    host.setReply("PackageCommon", "Probe", c.reply);
    EXPECT_EQ(package().Post("PackageCommon", "Probe", {}), c.result);
    if (c.logType != kiosa::LogType::Log) {
      EXPECT_TRUE(Logged(c.logType, c.logged));
    }
    // Broken replies are reported by an error alone, so they belong to this check too.
    if (c.logType != kiosa::LogType::Warning) {
      EXPECT_EQ(Count(kiosa::LogType::Warning), 0);
    }
  }
  // The typed form converts the same first element, and an empty list gives int its 0.
  host.setReply("PackageCommon", "Probe", "[true]");
  EXPECT_TRUE(package().Post<bool>("PackageCommon", "Probe", {}));
  host.setReply("PackageCommon", "Probe", "[]");
  EXPECT_EQ(package().Post<int>("PackageCommon", "Probe", {}), 0);
}

TEST_F(PackageTest, WritesEachArgumentByItsOwnType) {
  FakeHost& host = UseFakeHost();
  package().Post("AdsCommon", "SetBannerPosition", {kiosa::rt::Value(1), kiosa::rt::Value(2)});
  package().Post("PackageCommon", "UploadToGA", {kiosa::rt::Value("id"), kiosa::rt::Value(1.5), kiosa::rt::Value(true)});
  // Numbers and bools go out bare, while strings keep their quotes.
  EXPECT_EQ(requestTexts(host, "SetBannerPosition"),
            (std::vector<std::string>{R"({"helper":"AdsCommon","func":"SetBannerPosition","arg":[1,2]})"}));
  EXPECT_EQ(requestTexts(host, "UploadToGA"),
            (std::vector<std::string>{R"({"helper":"PackageCommon","func":"UploadToGA","arg":["id",1.5,true]})"}));
}

TEST_F(PackageTest, RequestsAreLoggedAtDevWithoutTheirSecrets) {
  UseFakeHost();
  DevLogSwitch::Set(true);
  package().Post("AdsCommon", "InitADKeyInfo", {kiosa::rt::Value(R"({"sAppId":"a1","sAppKey":"secret-123"})")});
  bool devLine = false;
  // Each captured line is searched, not just the request's own. devLine then proves that the
  // request was logged at all.
  for (const auto& l : lines) {
    EXPECT_EQ(l.message.find("secret-123"), std::string::npos) << l.message;
    devLine |= l.message.find("InitADKeyInfo") != std::string::npos;
  }
  EXPECT_TRUE(devLine);
}

TEST_F(PackageTest, EditorModeAnswersWithoutAHost) {
  FakeHost& host = kiosa::FakeHost::install(player);  // installed, but editor mode reaches none
  player.application().version = "2.3.4";
  DevLogSwitch::Set(true);
  EXPECT_EQ(package().Post("PackageCommon", "GetAppName", {}), std::nullopt);
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "zun.package Post result:[]"));
  // In editor mode even a function that does not exist counts as present.
  EXPECT_TRUE(package().CheckPost("PayCommon", "NoSuchFunction"));
  EXPECT_TRUE(package().IsDebugMode());
  EXPECT_EQ(package().GetPlatformName(), "Google");
  EXPECT_EQ(package().GetCurrentName(), "Demo");
  EXPECT_EQ(package().GetVersionName(), "2.3.4");
  EXPECT_EQ(package().GetVersion(), std::nullopt);
  EXPECT_TRUE(package().IsOrganicUser());
  EXPECT_EQ(package().GetSdkVer(), "1.0.0");
  EXPECT_TRUE(host.requests().empty());
}

TEST_F(PackageTest, DeviceModeAsksTheHost) {
  FakeHost& host = UseFakeHost();
  host.setReply("PackageCommon", "GetAppName", FakeHost::textReply("Shooter"));
  host.setReply("PackageCommon", "getVersionName", FakeHost::textReply("9.9"));
  host.setReply("PackageCommon", "GetPlatformName", FakeHost::textReply("Topon"));
  host.setReply("PackageCommon", "IsOrganicUser", FakeHost::boolReply(false));
  EXPECT_EQ(package().GetCurrentName(), "Shooter");
  EXPECT_EQ(package().GetVersionName(), "9.9");
  EXPECT_EQ(package().GetVersion(), "1");
  EXPECT_FALSE(package().IsDebugMode());
  EXPECT_EQ(package().GetPlatformName(), "Topon");
  EXPECT_FALSE(package().IsOrganicUser());
  EXPECT_FALSE(package().IsOrganicUser());
  EXPECT_EQ(host.count("IsOrganicUser"), 1);  // asked once per run
  // The setter is called on the concrete class, past the interface. Its value replaces the
  // remembered false.
  ModuleEntry::GetModuleInternal<PackageCommon>()->SetOrganicUserState(true);
  EXPECT_TRUE(package().IsOrganicUser());
}

TEST_F(PackageTest, CheckPostFallsBackWhenTheHostLacksAFunction) {
  FakeHost& host = UseFakeHost();
  host.setImplemented("PackageCommon", "GetPlatformName", false);
  host.setImplemented("PackageCommon", "StopVibrator", false);
  DevLogSwitch::Set(true);
  // The bridge first asks whether the function exists; on a no it uses its own default and does
  // not post.
  EXPECT_EQ(package().GetPlatformName(), "Google");
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "zun.package.CheckPost :False  sClassName:PackageCommon  sFunName:GetPlatformName"));
  EXPECT_EQ(host.count("GetPlatformName"), 1);  // the question only, never the post
  package().SetIsVibrate(false);
  // The switch is stored even when the host cannot be told to stop.
  EXPECT_FALSE(package().IsVibrate());
  EXPECT_TRUE(requestTexts(host, "StopVibrator").empty());
  // The same call posts once the host has the function, so the earlier no was not remembered, and
  // a switch that is already off does not suppress the request.
  host.setImplemented("PackageCommon", "StopVibrator", true);
  package().SetIsVibrate(false);
  EXPECT_EQ(requestTexts(host, "StopVibrator").size(), 1u);
}

TEST_F(PackageTest, VibrationIsSentOnlyWhileItsSwitchIsOn) {
  struct Case {
    const char* name;
    bool stored;  // "IsVibrate_Local"; a fresh install counts as on
    bool fresh;
    std::vector<std::string> sent;
  };
  const std::string single = R"({"helper":"PackageCommon","func":"PlayVibrator","arg":[150]})";
  // The pattern {100, 50} travels as a quoted string, the loop flag as a bare bool.
  const std::string loop = R"({"helper":"PackageCommon","func":"PlayVibratorLoop","arg":["[100,50]",true]})";
  const Case cases[] = {
      {"fresh install", true, true, {single, loop}},
      {"switched on", true, false, {single, loop}},
      {"switched off", false, false, {}},
  };
  FakeHost& host = UseFakeHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored key carries the product name in front. Removing it gives each case the state of a
    // new install before its own value is written.
    prefs->remove("Demo_IsVibrate_Local");
    host.clearRequests();
    if (!c.fresh) zun::localStorage()->SetObject("IsVibrate_Local", kiosa::rt::Value(c.stored), false);
    package().PlayVibrator(150);
    package().PlayVibratorLoop({100, 50}, true);
    std::vector<std::string> sent = requestTexts(host, "PlayVibrator");
    // Grouped by function, so `sent` lists the single request before the loop one whatever order
    // they were sent in.
    for (const std::string& t : requestTexts(host, "PlayVibratorLoop")) sent.push_back(t);
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(PackageTest, AHostThatGivesNoNameFallsBackToTheProductName) {
  FakeHost& host = UseFakeHost();
  host.setReply("PackageCommon", "GetAppName", "");
  EXPECT_EQ(package().GetCurrentName(), "Demo");
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "zun.package GetAppName gave no name"));
}

TEST_F(PackageTest, WithoutAnInstalledHostDeviceModeGetsNothingAndSaysWhy) {
  // Device mode with no host: Post logs the reason and gives no value, and CheckPost answers false
  // instead of raising.
  player.application().isEditor = false;
  EXPECT_EQ(package().Post("PackageCommon", "IsDebugMode", {}), std::nullopt);
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "host class not found: com.velmoro.kiosa.MyGameActivity"));
  EXPECT_FALSE(package().CheckPost("PackageCommon", "StopVibrator"));
}

// ---- exit -----------------------------------------------------------------------------------

/// Parameter: editor mode.
class ExitTest : public PackageTest, public ::testing::WithParamInterface<bool> {
 protected:
  /// Counts "Game_Exit" and notes whether the framework still counted as initialised then.
  void WatchGameExit() {
    zun::events()->On(zun::events()->EventType().Game_Exit,
                      TEventHandler::Keyed(this, "exit", [this](TEventArgs&) {
                        ++exits;
                        // Sampled inside the handler, since a check after quit() returns would not
                        // tell what listeners saw.
                        initialisedAtExit = zun::instance()->bInitialized;
                      }));
  }
  int exits = 0;
  // Starts true, so the check for false fails if the event is never raised.
  bool initialisedAtExit = true;
};

TEST_P(ExitTest, QuittingRaisesGameExitAtOnceAndCallsExitAppNextFrameOutsideEditorMode) {
  const bool editor = GetParam();
  FakeHost& host = kiosa::FakeHost::install(player);
  player.application().isEditor = editor;
  ZunManager& manager = StartFramework();
  zun::SetbInitComplete(true);
  WatchGameExit();
  // Watches the manager without owning it, so its destruction can be seen afterwards.
  const kiosa::Handle<ZunManager> handle(&manager);

  // The event is raised before quit() returns, but the host must not have been called by then.
  player.quit();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(initialisedAtExit);
  EXPECT_TRUE(manager.bExiting);
  EXPECT_FALSE(zun::bInitComplete());
  EXPECT_EQ(host.count("ExitApp"), 0);

  zun::package()->ExitGame();  // a second exit does nothing
  EXPECT_EQ(exits, 1);

  Step();
  // One call on a device also proves that the second ExitGame queued nothing more.
  EXPECT_EQ(host.count("ExitApp"), editor ? 0 : 1);
  EXPECT_EQ(ModuleEntry::Modules().Count(), 0);
  EXPECT_FALSE(handle.alive());  // the manager's object went at the end of that frame
}

// Runs the test twice, with names ending in Device for false and Editor for true.
INSTANTIATE_TEST_SUITE_P(Modes, ExitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Editor" : "Device"; });

}  // namespace
}  // namespace Zun::Testing
