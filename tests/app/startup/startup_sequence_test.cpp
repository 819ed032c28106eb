/*
 * Runs the framework's start-up frame by frame through the fixture and checks which step it has
 * reached, which modules exist and what was logged. zun::Init runs the first step at once; the
 * rest advance as the player steps, each wait holding until the modules report that their
 * initialisation has ended. At the end the completion flag is set, the callback runs, and
 * sdkInitComplete is queued for the event module's next tick. Classes and hooks have to be
 * registered after SetUp, which clears the statics, and before Init.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/audio/audio_common.h"
#include "content/language/i_language_common.h"
#include "engine/audio/audio_system.h"
#include "engine/rt/class_builder.h"
#include "engine/rt/json_mapping.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/message/message_common.h"
#include "kernel/package/i_package_common.h"
#include "kernel/shells/service_interfaces.h"
#include "tests/app/startup/startup_fixture.h"
#include "ui/node/base_node.h"

namespace Zun::Testing {
namespace {

/// Stands in for the window module under its class name until the window layer registers it:
/// like that module, its constructor requests the message module, the analytics module (for the
/// message helpers) and the ads module. Its initialisation ends when the test says so.
class WindowStandIn : public ModuleAbstract {
 public:
  // The flag is shared by all instances, since the framework creates the module itself and a test
  // has no instance to set beforehand.
  static bool& Ready() {
    static bool ready = true;
    return ready;
  }
  WindowStandIn() {
    zun::message();
    zun::mobClick();
    zun::ad();
  }
  // While this is false the third wait does not end. The test can change the answer between two
  // frames.
  bool IsInitEnd(bool) const override { return Ready(); }
};

class StartupSequenceTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    WindowStandIn::Ready() = true;
  }
  // Call this after SetUp or ResetStatics, which forget the registry, and before start-up reaches
  // the step that creates the window module.
  void RegisterWindowStandIn() {
    kiosa::rt::registry().add<WindowStandIn>("Zun.WindowCommon").base<ModuleAbstract>().constructible();
  }
};

// ---- four steps and three waits -----------------------------------------------------------------

TEST_F(StartupSequenceTest, FourStepsAndThreeWaits) {
  DevLogSwitch::Set(true);
  zun::Init(nullptr);
  EXPECT_EQ(StartupSequence::Step(), 1) << "the first step runs inside Init";
  EXPECT_NE(FindLive<ILoadCommon>(), nullptr);
  EXPECT_NE(FindLive<ISceneCommon>(), nullptr);
  // The configuration module belongs to the second step, so it must not exist while the loading
  // module is still being waited for.
  EXPECT_EQ(FindLive<IConfigCommon>(), nullptr);

  std::vector<int> stepAfterFrame;
  // The fourth frame goes past the end on purpose: the step has to stay at kFinished.
  for (int i = 0; i < 4; ++i) {
    Frame();
    stepAfterFrame.push_back(StartupSequence::Step());
  }
  // The loading module is ready one frame after its creation, and the routine looks before it
  // does; the tables are read at the start of the next frame; the third wait costs no frame.
  EXPECT_EQ(stepAfterFrame, (std::vector<int>{1, 2, StartupSequence::kFinished, StartupSequence::kFinished}));

  // The frames follow from the steps above: the first step is in frame 0, the second in frame 2,
  // and both later timer lines and the completion fall in frame 3.
  struct Timer {
    const char* key;
    int64_t frame;
  } timers[] = {
      {"key =  InitTime load module start", 0},    {"key =  InitTime other module start", 2},
      {"key =  zunInitTime other module over1", 3}, {"key =  zunInitTime other module over2", 3},
      {"key =  zunInitTime InitComplete", 3},
  };
  for (const Timer& t : timers) {
    SCOPED_TRACE(t.key);
    EXPECT_EQ(FrameOf(t.key), t.frame);
  }
  // Each false check names the first module still initialising: inside Init and once per frame.
  EXPECT_EQ(FramesOf("[zun.dev] Zun.LoadCommon"), (std::vector<int64_t>{0, 1}));
  // The configuration module is asked once in vain, in frame 2; by the check in frame 3 its tables
  // have been read.
  EXPECT_EQ(FramesOf("[zun.dev] Zun.ConfigCommon"), (std::vector<int64_t>{2}));
  EXPECT_EQ(Containing("[zun.info] zun Init Complete").size(), 1u);
  EXPECT_TRUE(zun::bInitComplete());
}

TEST_F(StartupSequenceTest, AModuleThatNeverEndsItsInitialisationHoldsTheSequence) {
  RegisterWindowStandIn();
  WindowStandIn::Ready() = false;
  DevLogSwitch::Set(true);
  zun::Init(nullptr);
  // RunToEnd gives up after 30 frames, so the call returns although start-up never finishes.
  RunToEnd(30);
  EXPECT_EQ(StartupSequence::Step(), 3);
  EXPECT_FALSE(zun::bInitComplete());
  const size_t checks = Containing("[zun.dev] Zun.WindowCommon").size();
  // The earlier waits use up the first few of the 30 frames, so 25 leaves some room while still
  // showing that the check is repeated.
  EXPECT_GE(checks, 25u) << "logged once per frame";
  WindowStandIn::Ready() = true;
  // One frame is enough: the wait looks again in each frame and the remaining work follows in the
  // same one.
  Frame();
  EXPECT_EQ(StartupSequence::Step(), StartupSequence::kFinished);
}

// ---- the content check -------------------------------------------------------------------------

TEST_F(StartupSequenceTest, TheContentCheckSeesTheTablesAndAFailureOpensNoWindow) {
  struct Case {
    const char* name;
    bool passes;
    bool throws;
  } cases[] = {{"passes", true, false}, {"fails", false, false}, {"throws", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a start-up of its own, so the statics are reset and SetUp is run again by
    // hand. The lines of the case before are dropped, or the counts below would include them.
    ResetStatics();
    SetUp();
    lines.clear();
    RegisterWindowStandIn();
    bool sawTables = false;
    // Both flags start at the value that fails the test, so a content check that is never called
    // is noticed too.
    bool windowBeforeCheck = true;
    // Set after SetUp, because the reset inside it also resets the start-up sequence. The check
    // runs once the tables are loaded and before the window module is created.
    StartupSequence::SetContentCheck([&] {
      sawTables = zun::config()->dData() != nullptr;
      windowBeforeCheck = FindLive<WindowStandIn>() != nullptr;
      if (c.throws) throw std::runtime_error("no row 1");
      if (!c.passes) zun::log()->Fatal("content: 1 faults; first: a fault");
      return c.passes;
    });
    zun::Init(nullptr);
    RunToEnd(10);
    EXPECT_TRUE(sawTables);
    EXPECT_FALSE(windowBeforeCheck);
    // A check that returns false and one that throws end alike: the sequence stays at step 2, no
    // window module is made and the completion flag stays unset.
    EXPECT_EQ(StartupSequence::Step(), c.passes ? StartupSequence::kFinished : 2);
    EXPECT_EQ(FindLive<WindowStandIn>() != nullptr, c.passes);
    EXPECT_EQ(zun::bInitComplete(), c.passes);
    if (c.throws) {
      // The exception does not leave the frame; its text is added to one error line.
      EXPECT_EQ(Containing("[zun.error] content: the check stopped: no row 1").size(), 1u);
    }
  }
}

// ---- the registry after start-up ----------------------------------------------------------------

TEST_F(StartupSequenceTest, TheRegistryOrderAfterStartUp) {
  struct Case {
    bool window;
    // A module is listed after the ones its constructor asks for, so message, analytics and ads
    // stand before the window module. Without that class nobody asks for the first two, which are
    // then missing, and the ads module comes last.
    std::vector<std::string> order;
  } cases[] = {
      {true,
       {"Zun.PackageCommon", "Zun.GameLog", "Zun.EventCommon", "Zun.ObjectPoolManager", "Zun.LoadCommon",
        "Zun.SceneCommon", "Zun.LocalStorageCommon", "Zun.TimeCommon", "Zun.DebugModule", "Zun.ConfigCommon",
        "Zun.MessageCommon", "Zun.MobClickCpp", "Zun.AdsCommon", "Zun.WindowCommon", "Zun.AudioCommon",
        "Zun.LanguageCommon", "Zun.ModuleOfflineCore"}},
      {false,
       {"Zun.PackageCommon", "Zun.GameLog", "Zun.EventCommon", "Zun.ObjectPoolManager", "Zun.LoadCommon",
        "Zun.SceneCommon", "Zun.LocalStorageCommon", "Zun.TimeCommon", "Zun.DebugModule", "Zun.ConfigCommon",
        "Zun.AudioCommon", "Zun.LanguageCommon", "Zun.ModuleOfflineCore", "Zun.AdsCommon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window ? "with the window module" : "without a window module class");
    ResetStatics();
    SetUp();
    lines.clear();
    if (c.window) RegisterWindowStandIn();
    zun::Init(nullptr);
    RunToEnd();
    ASSERT_EQ(StartupSequence::Step(), StartupSequence::kFinished);
    EXPECT_EQ(ModuleNames(), c.order);
    // A missing window class is reported once and does not stop start-up, which has reached the
    // end in both cases.
    EXPECT_EQ(Containing("start-up: no module class \"WindowCommon\" is registered").size(), c.window ? 0u : 1u);
  }
}

// ---- the ad keys ------------------------------------------------------------------------------

TEST_F(StartupSequenceTest, TheAdKeyPostIsChosenByTheHostsPlatformName) {
  // The name has to match exactly: a small first letter, a trailing blank or an empty reply all
  // select the other key set.
  struct Case {
    const char* platform;
    bool topon;
  } cases[] = {{"Topon", true}, {"Google", false}, {"topon", false}, {"", false}, {"Topon ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("platform \"") + c.platform + "\"");
    ResetStatics();
    SetUp();
    lines.clear();
    kiosa::FakeHost& host = UseFakeHost();
    host.clearRequests();
    // The reply has to be in place before Init, since the name is asked for during start-up.
    host.setReply("PackageCommon", "GetPlatformName", kiosa::FakeHost::textReply(c.platform));
    zun::Init(nullptr);
    RunToEnd();
    ASSERT_EQ(StartupSequence::Step(), StartupSequence::kFinished);
    const std::vector<kiosa::HostRequest> posts = host.requestsFor("InitADKeyInfo");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].helper, "AdsCommon");
    ASSERT_EQ(posts[0].args.size(), 1u);
    const kiosa::rt::Registry& r = kiosa::rt::registry();
    // The expected text is made from the loaded settings themselves, so the test holds no copy of
    // the keys.
    const std::string expected = c.topon ? kiosa::rt::toJsonText(r, ToponAdConfig::instance())
                                         : kiosa::rt::toJsonText(r, AdKeyConfig::instance());
    EXPECT_EQ(posts[0].args[0], expected);
    // This also looks for a member name of the chosen set, so that two sets that happened to
    // serialise alike could not pass for each other.
    EXPECT_NE(posts[0].args[0].find(c.topon ? "\"Topon_APPID\"" : "\"Max_INT\""), std::string::npos);
    EXPECT_EQ(Containing(std::string("[zun.dev] package.GetPlatformName:") + c.platform).size(), 1u);
  }
}

TEST_F(StartupSequenceTest, InTheEditorThePlatformIsGoogleAndTheSecondKeySetIsPosted) {
  zun::Init(nullptr);
  RunToEnd();
  EXPECT_EQ(Containing("[zun.dev] package.GetPlatformName:Google").size(), 1u);
  // No fake host is installed here, so the post is found through its log line and not through a
  // list of requests.
  const std::vector<std::string> posts = Containing("\"func\":\"InitADKeyInfo\"");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NE(posts[0].find("Max_INT"), std::string::npos);
  // The key set is a JSON string inside the logged JSON, so its quotes carry a backslash in the
  // log, which the literal has to escape once more.
  EXPECT_NE(posts[0].find("\\\"GA_SecretKey\\\":\\\"***\\\""), std::string::npos) << "keys are redacted in the log";
}

// ---- completion -------------------------------------------------------------------------------

class Recorder {
 public:
  // Keeps a reference to the caller's list, and the handlers are bound to the recorder's address,
  // so both have to live until the last frame that may deliver an event.
  explicit Recorder(std::vector<std::string>& out) : out_(out) {}
  void onSdkInitComplete(TEventArgs&) { out_.push_back("sdkInitComplete"); }
  void onResolutionChange(TEventArgs&) { out_.push_back("Resolution_Change"); }

 private:
  std::vector<std::string>& out_;
};

TEST_F(StartupSequenceTest, TheCallbackRunsBeforeSdkInitCompleteIsDelivered) {
  std::vector<std::string> order;
  Recorder recorder(order);
  int64_t callbackFrame = -1;
  zun::Init([&] {
    // Notes the flag as seen from inside the callback, which proves that it is set before the
    // callback runs.
    order.push_back(zun::bInitComplete() ? "callback (complete)" : "callback (not complete)");
    callbackFrame = player.time().frameCount;
    zun::events()->EventNow("Game_Opened_First_Window");
  });
  IEventCommon* events = zun::events();
  events->On(events->EventType().SDK_Init_Complete, TEventHandler::Bind(&recorder, &Recorder::onSdkInitComplete));
  events->On(events->EventType().Resolution_Change, TEventHandler::Bind(&recorder, &Recorder::onResolutionChange));
  LanguageCommon::OnLocalizeChange().Add([&order] { order.push_back("language announced"); });
  RunToEnd();
  // The language is announced before the callback. Neither event handler has run yet, although
  // start-up has finished.
  EXPECT_EQ(order, (std::vector<std::string>{"language announced", "callback (complete)"}));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"language announced", "callback (complete)", "Resolution_Change",
                                             "sdkInitComplete"}))
      << "queued: delivered at the event module's next tick";
  EXPECT_EQ(FrameOf("zun Init Complete"), callbackFrame);
}

TEST_F(StartupSequenceTest, AFailingCallbackStillLetsSdkInitCompleteThrough) {
  std::vector<std::string> order;
  Recorder recorder(order);
  // The exception is logged once and goes no further, so the event queued for the next frame still
  // arrives.
  zun::Init([] { throw std::runtime_error("the game's first window failed"); });
  zun::events()->On("sdkInitComplete", TEventHandler::Bind(&recorder, &Recorder::onSdkInitComplete));
  RunToEnd();
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"sdkInitComplete"}));
  EXPECT_EQ(Containing("the game's first window failed").size(), 1u);
}

// The second callback runs inside the second Init, with a warning, although start-up is still
// under way. It neither replaces the first callback nor is run again at the end.
TEST_F(StartupSequenceTest, ASecondInitDuringStartUpRunsItsCallbackAtOnce) {
  int first = 0;
  int second = 0;
  zun::Init([&first] { ++first; });
  Frame();
  zun::Init([&second] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Containing("[zun.warn] zun.Init Multiple calls").size(), 1u);
  EXPECT_EQ(first, 0);
  RunToEnd();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// ---- scripted nodes --------------------------------------------------------------------------

std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

class WakingNode : public BaseNode {
 public:
  void ZunAwake() override { Journal().push_back(gameObject().name() + ":ZunAwake"); }
  void ZunOnEnable() override { Journal().push_back(gameObject().name() + ":ZunOnEnable"); }
  void ZunStart() override { Journal().push_back(gameObject().name() + ":ZunStart"); }
};

TEST_F(StartupSequenceTest, NodesMadeDuringStartUpWakeAfterTheCallback) {
  Journal().clear();
  kiosa::rt::registry().add<WakingNode>("Tests.WakingNode").base<BaseNode>().component();
  zun::Init([] { Journal().push_back("callback"); });
  // Made after Init but before the end of start-up, so adding the component leaves the object
  // inactive.
  kiosa::SceneObject* early = kiosa::SceneObject::create("early");
  early->addComponent<WakingNode>();
  EXPECT_FALSE(early->activeSelf()) << "held back until start-up has ended";
  RunToEnd();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"callback"}));
  Frame();  // "sdkInitComplete" is delivered
  EXPECT_TRUE(early->activeSelf());
  // One more frame lets ZunStart run as well; the whole order is then the callback, ZunAwake,
  // ZunOnEnable and ZunStart.
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"callback", "early:ZunAwake", "early:ZunOnEnable", "early:ZunStart"}));

  kiosa::SceneObject* late = kiosa::SceneObject::create("late");
  late->addComponent<WakingNode>();
  // The last entry is ZunOnEnable and not ZunStart: waking happens inside addComponent, starting
  // does not.
  EXPECT_EQ(Journal().back(), "late:ZunOnEnable") << "after start-up a node wakes at once";
}

// ---- the packaged click through the registry, as buttons play it ----------------------------------

TEST_F(StartupSequenceTest, TheDefaultClickPlaysThroughTheRegistry) {
  kiosa::NullAudioDevice& device = *player.system<kiosa::AudioSystem>().nullDevice();
  // Recording is switched on before start-up, so no sound played from then on is missed.
  device.setRecording(true);
  zun::Init(nullptr);
  RunToEnd();
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  ModuleAbstract* audio = ModuleEntry::GetModuleInternal(r.get("Zun.AudioCommon"));
  // The module is called by class and method name with boxed values, so the test also fails if
  // Play is not registered or does not accept these arguments.
  r.invoke(r.ref(audio), "Play", {kiosa::rt::Value("DefaultBtnClicked"), kiosa::rt::Value(false), kiosa::rt::Value()});
  for (int i = 0; i < 3; ++i) Frame();  // the clip loads through the load module
  std::vector<std::string> played;
  // The bus is added to the clip name, so a single comparison checks the clip, its bus and that it
  // was played once.
  for (const kiosa::AudioEvent& e : device.events())
    if (e.kind == kiosa::AudioEventKind::Play) played.push_back(e.clip + (e.bus == kiosa::AudioBus::Effects ? " (effects)" : ""));
  EXPECT_EQ(played, (std::vector<std::string>{"audio/ui/click (effects)"}));
}

// ---- exit during start-up ---------------------------------------------------------------------

TEST_F(StartupSequenceTest, ExitDuringStartUpLeavesItIncomplete) {
  // One case leaves through the package module; the other sets the two flags directly, so the
  // sequence itself has to notice them.
  struct Case {
    const char* how;
    bool throughThePackageModule;
  } cases[] = {{"ExitGame", true}, {"exit flags set while the last wait ends", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ResetStatics();
    SetUp();
    lines.clear();
    RegisterWindowStandIn();
    WindowStandIn::Ready() = false;
    int callbacks = 0;
    std::vector<std::string> order;
    Recorder recorder(order);
    zun::Init([&callbacks] { ++callbacks; });
    zun::events()->On("sdkInitComplete", TEventHandler::Bind(&recorder, &Recorder::onSdkInitComplete));
    RunToEnd(5);
    ASSERT_EQ(StartupSequence::Step(), 3);
    if (c.throughThePackageModule) {
      zun::package()->ExitGame();
    } else {
      zun::instance()->bInitialized = false;
      zun::instance()->bExiting = true;
    }
    // The wait could end from here on. Without this line the sequence would stay at step 3 anyway,
    // and the checks below would prove nothing about the exit.
    WindowStandIn::Ready() = true;
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(zun::bInitComplete()) << "not set once exit has begun";
    // The exact step is left open; what counts is that the end is not reached, so no callback,
    // event or completion line follows.
    EXPECT_NE(StartupSequence::Step(), StartupSequence::kFinished);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(Containing("zun Init Complete").empty());
  }
}

}  // namespace
}  // namespace Zun::Testing
