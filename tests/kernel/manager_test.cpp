/*
 * Drives the framework manager from start-up to exit: initialisation, the module tick, the host's
 * callbacks and events, log capture and teardown. Host texts are JSON arrays, which the manager
 * either turns into a module method call or raises as an event. Both paths must survive bad input
 * with one Error line and no effect. The tests watch the results through probe modules, recorded
 * service calls and the captured log lines. Those lines pile up within a test, so loops clear them
 * before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_object.h"
#include "kernel_fixture.h"

namespace Zun {

/// A module whose host-callable methods record the arguments they receive.
class HostProbe : public ModuleAbstract {
 public:
  // Marks the module as ready; the registry ticks only modules whose flag is set.
  HostProbe() { bInitEnd = true; }
  void none() { calls.push_back("none"); }
  void one(std::string s) { calls.push_back("one " + s); }
  void two(int i, double d) { calls.push_back("two " + std::to_string(i) + " " + ToText(d)); }
  void four(int, int, int, int) { calls.push_back("four"); }
  void flag(bool b) { calls.push_back(std::string("flag ") + (b ? "true" : "false")); }
  // Has the same shape as flag but is registered without the host mark, so that mark alone decides
  // whether the host can reach it.
  void hidden(bool) { calls.push_back("hidden"); }
  // Static, because the manager builds the module itself when a callback names it and the test
  // holds no pointer to it. It outlives each test, so SetUp empties it.
  static std::vector<std::string> calls;
};
std::vector<std::string> HostProbe::calls;

/// Counts its ticks.
class TickProbe : public ModuleAbstract {
 public:
  TickProbe() { bInitEnd = true; }
  void Update(float, float) override { ++ticks; }
  int ticks = 0;
};

namespace {

using kiosa::LogType;

class ManagerTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    HostProbe::calls.clear();
    // Host callbacks find a class by its registered name and a method by the name given here, so a
    // method left out of this list does not exist for the host.
    kiosa::rt::registry()
        .add<HostProbe>("Zun.HostProbe")
        .base<ModuleAbstract>()
        .constructible()
        .method("none", &HostProbe::none, kiosa::rt::HostCallable)
        .method("one", &HostProbe::one, kiosa::rt::HostCallable)
        .method("two", &HostProbe::two, kiosa::rt::HostCallable)
        .method("four", &HostProbe::four, kiosa::rt::HostCallable)
        .method("flag", &HostProbe::flag, kiosa::rt::HostCallable)
        .method("hidden", &HostProbe::hidden);
    kiosa::rt::registry().add<TickProbe>("Zun.TickProbe").base<ModuleAbstract>().constructible();
  }

  // The completion callback is only counted. A test that expects 0 shows that Init returned
  // without running it.
  ZunManager& StartFramework() {
    zun::Init([this] { ++completions; });
    return *zun::instance();
  }
  std::vector<std::string> Seen(const std::string& id) {
    std::vector<std::string> out;
    for (const auto& s : seen)
      if (s.rfind(id, 0) == 0) out.push_back(s);
    return out;
  }
  // Records the event id, followed by the first payload as JSON when there is one. The handler is
  // keyed by this fixture and the id.
  void Listen(const std::string& id) {
    zun::events()->On(id, TEventHandler::Keyed(this, id, [this](TEventArgs& e) {
      std::string entry = e.Id();
      if (!e.GetOneData().empty()) entry += " " + TString::ToJson(e.GetOneData());
      seen.push_back(entry);
    }));
  }
  int completions = 0;
  std::vector<std::string> seen;
};

TEST_F(ManagerTest, InitCreatesThePersistentManagerAndWritesItsLines) {
  ZunManager& manager = StartFramework();
  EXPECT_EQ(manager.gameObject().name(), "C_ZunManager");
  EXPECT_EQ(manager.gameObject().scene(), &player.world().persistentScene());
  EXPECT_TRUE(manager.bInitialized);
  EXPECT_TRUE(manager.bEditor);
  EXPECT_EQ(player.application().targetFrameRate, 60);
  EXPECT_TRUE(Logged(LogType::Log, "zun.init bEditor:True"));
  EXPECT_TRUE(Logged(LogType::Log, "[zun.info] kiosa : 1.0.0 , zun-sdk version = \"1.0.0\""));
  EXPECT_TRUE(Logged(LogType::Log, "[zun.info] kiosaVersion : 1.0.0  test-1"));
  EXPECT_EQ(ModuleEntry::GetModuleInternal<Testing::FakeTime>()->timers, (std::vector<std::string>{"InitTime"}));
  EXPECT_EQ(zun::events()->Count("Ads_Play_State_Change"), 1);
  EXPECT_EQ(completions, 0);  // start-up runs the callback at its end
}

// The second call must not build another manager: the persistent scene still has one root object.
// Its callback runs before Init returns, since no start-up follows that could run it later.
TEST_F(ManagerTest, ASecondInitWarnsAndRunsItsCallbackAtOnce) {
  StartFramework();
  int second = 0;
  zun::Init([&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Logged(LogType::Warning, "[zun.warn] zun.Init Multiple calls"));
  EXPECT_EQ(player.world().persistentScene().rootCount(), 1);
}

// The version text alone turns the flag on here, as isEditor is false. The test below leaves the
// version as it was and gets false.
TEST_F(ManagerTest, TestBuildVersionCountsAsEditor) {
  player.application().isEditor = false;
  player.application().version = "42.16.305";
  EXPECT_TRUE(StartFramework().bEditor);
}

TEST_F(ManagerTest, DeviceBuildIsNotEditor) {
  player.application().isEditor = false;
  EXPECT_FALSE(StartFramework().bEditor);
  EXPECT_TRUE(Logged(LogType::Log, "zun.init bEditor:False"));
}

// The probe exists before the manager and is not ticked, because the manager drives the tick. Two
// frames then give 2, and the paused third frame leaves it there.
TEST_F(ManagerTest, TicksModulesEachFrameUnlessPaused) {
  auto* probe = ModuleEntry::GetModuleInternal<TickProbe>();
  player.step(0.016f);
  EXPECT_EQ(probe->ticks, 0);  // no manager yet
  ZunManager& manager = StartFramework();
  player.step(0.016f);
  player.step(0.016f);
  EXPECT_EQ(probe->ticks, 2);
  manager.bPause = true;
  player.step(0.016f);
  EXPECT_EQ(probe->ticks, 2);
}

// Event only queues, so nothing is heard until the next frame's tick. Contrast this with host
// events, which are heard before the message call returns.
TEST_F(ManagerTest, QueuedEventsAreDeliveredByTheTick) {
  StartFramework();
  Listen("later");
  zun::events()->Event("later");
  EXPECT_TRUE(seen.empty());
  player.step(0.016f);
  EXPECT_EQ(seen, (std::vector<std::string>{"later"}));
}

TEST_F(ManagerTest, HostCallbackCreatesTheAdsModuleThenCallsIt) {
  ZunManager& manager = StartFramework();
  // The short name resolves to the full one, so the host may send either. The second callback
  // below uses the full name.
  ASSERT_EQ(TAssembly::GetType("AdsCommon")->fullName(), "Zun.AdsCommon");
  bool existed = false;
  // The module must not be live yet, otherwise the callback would not prove that it creates what
  // it calls.
  for (const auto& m : ModuleEntry::Modules()) existed |= m->sModuleName() == "Zun.AdsCommon";
  ASSERT_FALSE(existed);
  manager.PlatformCallBack(R"(["AdsCommon","onVideoCompleted",[true]])");
  EXPECT_TRUE(Logged(LogType::Log, R"([zun.info] ZunManager PlatformCallBack::["AdsCommon","onVideoCompleted",[true]])"));
  EXPECT_EQ(Testing::ServiceCalls(), (std::vector<std::string>{"onVideoCompleted true"}));
  manager.PlatformCallBack(R"(["Zun.AdsCommon","onVideoCompleted",[false]])");
  EXPECT_EQ(Testing::ServiceCalls(), (std::vector<std::string>{"onVideoCompleted true", "onVideoCompleted false"}));
}

TEST_F(ManagerTest, OnlyHostCallableMethodsOfModulesAreReached) {
  ZunManager& manager = StartFramework();
  struct Case {
    const char* text;
    const char* warning;
  };
  // The refusals come in two kinds. The first three name a module but no method open to the host,
  // the second of them being registered without the mark. The others name no module: an unknown
  // class, the manager itself, a nested data class and an empty name.
  const Case cases[] = {
      {R"(["AdsCommon","AddAdsCount",[true,true]])", "method"},
      {R"(["HostProbe","hidden",[true]])", "method"},
      {R"(["HostProbe","missing",[]])", "method"},
      {R"(["Nowhere","none",[]])", "type"},
      {R"(["ZunManager","PlatformCallBack",["[]"]])", "type"},
      {R"(["AdsCommon.AdsLocalData","x",[]])", "type"},
      {R"(["","none",[]])", "type"},
  };
  const int components = manager.gameObject().childCount();
  for (const Case& c : cases) {
    lines.clear();
    manager.PlatformCallBack(c.text);
    // The warning quotes the whole text, which is short enough here to appear uncut.
    const std::string expected = std::string("[zun.warn] ZunManager PlatformCallBack ") + c.warning +
                                 " == null  By sJson:" + c.text;
    EXPECT_TRUE(Logged(LogType::Warning, expected)) << c.text;
  }
  EXPECT_TRUE(HostProbe::calls.empty());
  // A count of 0 shows that the refused AddAdsCount did not run. The -1 makes the check fail if
  // there is no ad module to ask.
  EXPECT_EQ(zun::ad() ? ModuleEntry::GetModuleInternal<Testing::AdsDouble>()->GetAdsCount(true, true) : -1, 0);
  EXPECT_EQ(manager.gameObject().childCount(), components);
}

TEST_F(ManagerTest, ArgumentsFollowTheParameterCount) {
  ZunManager& manager = StartFramework();
  struct Case {
    const char* text;
    const char* call;  // nullptr: refused with an Error line
  };
  // Surplus arguments are ignored, as none shows with four. Too few are refused, and so is a
  // method with four parameters even when four arguments come. A string parameter takes numbers,
  // booleans and arrays as text, with true becoming True. A number may arrive as text, but a bool
  // accepts neither "maybe" nor 1.
  const Case cases[] = {
      {R"(["HostProbe","none",[1,2,3,4]])", "none"},
      {R"(["HostProbe","one",["abc"]])", "one abc"},
      {R"(["HostProbe","one",[12]])", "one 12"},
      {R"(["HostProbe","one",[true]])", "one True"},
      {R"(["HostProbe","one",[[1,2]]])", "one [1,2]"},
      {R"(["HostProbe","two",[3,"0.5"]])", "two 3 0.5"},
      {R"(["HostProbe","flag",["True"]])", "flag true"},
      {R"(["HostProbe","four",[1,2,3,4]])", nullptr},
      {R"(["HostProbe","two",[1]])", nullptr},
      {R"(["HostProbe","flag",["maybe"]])", nullptr},
      {R"(["HostProbe","flag",[1]])", nullptr},
  };
  for (const Case& c : cases) {
    HostProbe::calls.clear();
    lines.clear();
    manager.PlatformCallBack(c.text);
    if (c.call) {
      EXPECT_EQ(HostProbe::calls, (std::vector<std::string>{c.call})) << c.text;
    } else {
      EXPECT_TRUE(HostProbe::calls.empty()) << c.text;
      // One line exactly: a refusal is not reported again further up.
      EXPECT_EQ(Lines("ZunManager PlatformCallBack malformed text").size(), 1u) << c.text;
    }
  }
  lines.clear();
  // A null argument for a string is handled apart from the refusals above: the conversion itself
  // warns.
  manager.PlatformCallBack(R"(["HostProbe","one",[null]])");
  EXPECT_TRUE(Logged(LogType::Warning, "[zun.warn] JsonValue转换string 其类型是:Null"));
}

TEST_F(ManagerTest, MalformedHostTextsAreReportedAndNothingIsCalled) {
  ZunManager& manager = StartFramework();
  // Each text breaks one expectation: valid JSON, an array at the top, three entries, a string as
  // class name, an array of arguments, and enough arguments for the method.
  const char* cases[] = {
      "not json",
      R"({"a":1})",
      R"(["AdsCommon"])",
      R"(["AdsCommon","onVideoCompleted"])",
      R"([1,"onVideoCompleted",[true]])",
      R"(["AdsCommon","onVideoCompleted",5])",
      R"(["AdsCommon","onVideoCompleted",[]])",
      "",
  };
  for (const char* text : cases) {
    lines.clear();
    // The host calls in from outside the frame loop, so a bad text must end in a log line and not
    // in an exception that leaves the manager.
    EXPECT_NO_THROW(manager.PlatformCallBack(text)) << text;
    auto errors = Lines("ZunManager PlatformCallBack malformed text");
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].type, LogType::Error);
    EXPECT_NE(errors[0].message.find(std::string("By sJson:") + text), std::string::npos) << errors[0].message;
  }
  EXPECT_TRUE(Testing::ServiceCalls().empty());
  player.step(0.016f);  // the frame goes on
}

/// A callback to HostProbe.one nested `depth` levels deep in all.
std::string NestedCall(int depth) {
  const std::string inner = std::string(static_cast<size_t>(depth - 2), '[') + std::string(static_cast<size_t>(depth - 2), ']');
  return R"(["HostProbe","one",[)" + inner + "]]";
}

/// An event message nested `depth` levels deep in all.
std::string NestedEvent(int depth) {
  const auto n = static_cast<size_t>(depth - 1);
  return R"(["Probe_Event",)" + std::string(n, '[') + std::string(n, ']') + "]";
}

// Texts made to hurt: each gets one Error naming the limit, a log line of bounded size, and no call.
TEST_F(ManagerTest, HostileHostTextsGetOneErrorAndNothingIsCalled) {
  ZunManager& manager = StartFramework();
  Listen("Probe_Event");
  struct Case {
    const char* label;
    std::string text;
    const char* problem;  // nullptr: the text is used
  };
  const std::string notJson = R"(["HostProbe","one",[")";  // never terminated
  // Built as a std::string because a plain C string would end at the NUL. The JSON before it has
  // 25 characters, so the NUL sits at offset 25, and the text after it must not go unnoticed.
  const std::string withNul = std::string(R"(["HostProbe","one",["a"]])") + '\0' + "[]";
  // The limits are tested from both sides. The 1 MB text has 1,000,021 bytes, below 1,048,576, and
  // so fails as JSON, while 1 << 20 filler bytes plus the 21 of the prefix fail on size. Depth 64
  // is accepted and 65 is not.
  const Case callbacks[] = {
      {"30 KB, not JSON", notJson + std::string(30 * 1024, 'x'), "not JSON"},
      {"1 MB, not JSON", notJson + std::string(1000 * 1000, 'x'), "not JSON"},
      {"over the size limit", notJson + std::string(1u << 20, 'x'), "longer than the limit of 1048576 bytes"},
      {"NUL byte", withNul, "a NUL byte at offset 25"},
      {"nesting 64", NestedCall(64), nullptr},
      {"nesting 65", NestedCall(65), "nesting deeper than 64 levels"},
      {"nesting 100", NestedCall(100), "nesting deeper than 64 levels"},
      {"nesting 100,000", NestedCall(100000), "nesting deeper than 64 levels"},
  };
  for (const Case& c : callbacks) {
    SCOPED_TRACE(c.label);
    HostProbe::calls.clear();
    lines.clear();
    manager.PlatformCallBack(c.text);
    const auto errors = Lines("ZunManager PlatformCallBack malformed text");
    // Holds for each line written, not just the error, since the manager also logs the texts it
    // receives.
    for (const auto& line : lines) EXPECT_LT(line.message.size(), 2048u);
    if (!c.problem) {
      EXPECT_EQ(HostProbe::calls.size(), 1u);
      EXPECT_TRUE(errors.empty());
      continue;
    }
    EXPECT_TRUE(HostProbe::calls.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, LogType::Error);
    EXPECT_NE(errors[0].message.find(c.problem), std::string::npos) << errors[0].message.substr(0, 300);
    // Longer texts are cut and their full size is given, for example 30741 bytes in the first
    // case. Nesting 100 makes only 218 characters, so no size note is expected there.
    if (c.text.size() > 1024) {
      EXPECT_NE(errors[0].message.find("... (" + std::to_string(c.text.size()) + " bytes)"), std::string::npos);
    }
  }
  const Case events[] = {
      {"30 KB, not JSON", R"(["Probe_Event",")" + std::string(30 * 1024, 'x'), "not JSON"},
      {"over the size limit", R"(["Probe_Event",")" + std::string(1u << 20, 'x') + R"("])", "longer than the limit"},
      {"NUL byte", std::string(R"(["Probe_Event"])") + '\0', "a NUL byte at offset 15"},
      {"nesting 64", NestedEvent(64), nullptr},
      {"nesting 65", NestedEvent(65), "nesting deeper than 64 levels"},
      {"nesting 100,000", NestedEvent(100000), "nesting deeper than 64 levels"},
  };
  for (const Case& c : events) {
    SCOPED_TRACE(c.label);
    seen.clear();
    lines.clear();
    manager.PlatformEventMessage(c.text);
    const auto errors = Lines("ZunManager PlatformEventMessage malformed text");
    // Handlers run before the message call returns, so the list can be checked without stepping a
    // frame.
    EXPECT_EQ(seen.size(), c.problem ? 0u : 1u);
    ASSERT_EQ(errors.size(), c.problem ? 1u : 0u);
    if (c.problem) {
      EXPECT_NE(errors[0].message.find(c.problem), std::string::npos) << errors[0].message.substr(0, 300);
    }
  }
  player.step(0.016f);  // the frame goes on
}

TEST_F(ManagerTest, SecretsNeverReachTheLog) {
  ZunManager& manager = StartFramework();
  // The token sits in JSON that is itself a string inside the outer JSON, so its quotes arrive
  // escaped and the masking has to match them in that form.
  manager.PlatformCallBack(
      R"(["PayCommon","onPayCompleted",["0","[{\"orderId\":\"o1\",\"purchaseToken\":\"tok-123\"}]"]])");
  // The key names vary in case and underscores, and both values must be masked while the price
  // stays readable.
  manager.PlatformEventMessage(R"(["Pay_Info",{"Signature":"sig-9","api_Key":"k-1","price":3}])");
  // The text breaks off and cannot be parsed, so masking must also work on raw text; the error
  // line would otherwise quote the value.
  manager.PlatformCallBack(R"(["PayCommon",{"sessionToken":"raw-5", "broken)");
  // All lines are joined, because a value could leak through any of them and not only through the
  // one that reports the text.
  std::string all;
  for (const auto& l : lines) all += l.message + "\n";
  for (const char* secret : {"tok-123", "sig-9", "k-1", "raw-5"}) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  EXPECT_NE(all.find(R"(\"purchaseToken\":\"***\")"), std::string::npos) << all;
  EXPECT_NE(all.find(R"("Signature":"***")"), std::string::npos) << all;
  // Harmless fields have to survive, which rules out passing this test by hiding the whole text.
  EXPECT_NE(all.find("o1"), std::string::npos);
  EXPECT_NE(all.find("\"price\":3"), std::string::npos);
}

// The flag is already set when the message call returns. Had the event been queued for a tick, the
// next frame would still have counted one.
TEST_F(ManagerTest, AnAdShownOnTheHostPausesTheTickBeforeTheMessageReturns) {
  ZunManager& manager = StartFramework();
  auto* probe = ModuleEntry::GetModuleInternal<TickProbe>();
  manager.PlatformEventMessage(R"(["Ads_Play_State_Change",true])");
  EXPECT_TRUE(manager.bPause);
  EXPECT_TRUE(Logged(LogType::Log, "[zun.info] ZunManager onAdsPlayStateChange bShow:True"));
  player.step(0.016f);
  EXPECT_EQ(probe->ticks, 0);
  manager.PlatformEventMessage(R"(["Ads_Play_State_Change",false])");
  EXPECT_FALSE(manager.bPause);
  player.step(0.016f);
  EXPECT_EQ(probe->ticks, 1);
}

TEST_F(ManagerTest, HostEventsCarryUpToThreeRawPayloads) {
  ZunManager& manager = StartFramework();
  std::vector<std::string> read;
  // The host sends five payloads but only three are carried: the first three read as 1, b and
  // True. The fourth reads as the default 0 with a warning.
  zun::events()->On("Many", TEventHandler::Keyed(this, "many", [&](TEventArgs& e) {
    read.push_back(std::to_string(e.OneData<int>()) + e.TwoData<std::string>() + ToText(e.ThreeData<bool>()));
    read.push_back(std::to_string(e.FourData<int>()));
  }));
  zun::events()->On("Bare", TEventHandler::Keyed(this, "bare", [&](TEventArgs& e) {
    // With no payload at all, even the first read falls back to 0 and warns.
    read.push_back(std::to_string(e.OneData<int>()));
  }));
  manager.PlatformEventMessage(R"(["Many",1,"b",true,4,5])");
  manager.PlatformEventMessage(R"(["Bare"])");
  EXPECT_EQ(read, (std::vector<std::string>{"1bTrue", "0", "0"}));
  EXPECT_TRUE(Logged(LogType::Warning, "[zun.warn] EventArgs Count Not Has 4"));
  EXPECT_TRUE(Logged(LogType::Warning, "[zun.warn] EventArgs Count Not Has 1"));
  EXPECT_TRUE(Logged(LogType::Log, R"([zun.info] ZunManager PlatformEventMessage sParamJson::["Bare"])"));
  lines.clear();
  // An empty array has no event id and an object is not an array, so each is malformed and gets
  // its own Error line.
  manager.PlatformEventMessage("[]");
  manager.PlatformEventMessage("{}");
  EXPECT_EQ(Lines("ZunManager PlatformEventMessage malformed text").size(), 2u);
}

TEST_F(ManagerTest, LogRecordsReachTheDebugCaptureOnlyWhileInitialised) {
  kiosa::Log::warning("before init");
  ZunManager& manager = StartFramework();
  // Written on another thread, so it can only be expected in the debug module after the next frame
  // has run on the main thread.
  std::thread worker([] { kiosa::Log::write(LogType::Assert, "from a worker"); });
  worker.join();
  player.step(0.016f);
  auto* debug = ModuleEntry::GetModuleInternal<Testing::FakeDebug>();
  std::vector<std::string> captured;
  for (const auto& r : debug->records) captured.push_back(r.message);
  // Records from before Init are lost to the debug module, while those written during Init are
  // kept, as the version line shows.
  EXPECT_EQ(std::count(captured.begin(), captured.end(), "before init"), 0);
  EXPECT_EQ(std::count(captured.begin(), captured.end(), "from a worker"), 1);
  EXPECT_EQ(std::count(captured.begin(), captured.end(), "[zun.info] kiosaVersion : 1.0.0  test-1"), 1);
  for (const auto& r : debug->records)
    if (r.message == "from a worker") {
      EXPECT_EQ(r.type, LogType::Error);  // an assertion arrives as an error
    }
  EXPECT_EQ(debug->canvas->parent(), &manager.gameObject());
  manager.ClearModuleAndData();
  // A record written after the teardown must not bring the debug module back to life: after one
  // more frame the registry is still empty.
  kiosa::Log::error("after exit");
  player.step(0.016f);
  EXPECT_EQ(ModuleEntry::Modules().Count(), 0);
}

TEST_F(ManagerTest, ClearingTearsTheFrameworkDown) {
  ZunManager& manager = StartFramework();
  // Asking for the debug module adds its canvas as the manager's one child object, which gives the
  // teardown something to remove.
  ModuleEntry::GetModuleInternal<Testing::FakeDebug>();
  // Left undelivered on purpose, so that the pool count of 0 below also covers an event still in
  // the queue.
  zun::events()->Event("pending");
  ASSERT_EQ(manager.gameObject().childCount(), 1);
  manager.ClearModuleAndData();
  EXPECT_TRUE(Logged(LogType::Log, "[zun.info] ClearAll"));
  EXPECT_FALSE(manager.bInitialized);
  EXPECT_EQ(ModuleEntry::Modules().Count(), 0);
  EXPECT_EQ(ReferencePool::Count(), 0);
  // The child is counted only after another frame, since the removal need not be complete when the
  // teardown returns.
  player.step(0.016f);
  EXPECT_EQ(manager.gameObject().childCount(), 0);
  manager.Shutdown();
  player.step(0.016f);
  // Cleared so that the warning can only come from the request for the instance on the next line.
  lines.clear();
  EXPECT_EQ(zun::instance(), nullptr);
  EXPECT_TRUE(Logged(LogType::Warning, "SDK -- 还未初始化"));
}

// The quit signal leads to exactly one exit call on the package module, and the module is still
// there to be asked afterwards.
TEST_F(ManagerTest, QuittingTheApplicationBeginsTheExit) {
  StartFramework();
  player.quit();
  EXPECT_TRUE(Logged(LogType::Log, "[zun.info] Zun.package.ExitGame"));
  EXPECT_EQ(ModuleEntry::GetModuleInternal<Testing::FakePackage>()->exits, 1);
}

// Without a manager the accessors answer with fallbacks: null, editor true and exiting false, the
// first two with a warning. Once start-up is marked complete they give the manager's own flags.
TEST_F(ManagerTest, AccessorFlags) {
  EXPECT_EQ(zun::instance(), nullptr);
  EXPECT_TRUE(Logged(LogType::Warning, "SDK -- 还未初始化"));
  EXPECT_TRUE(zun::bEditor());
  EXPECT_TRUE(Logged(LogType::Warning, "[zun.warn] Zun 初始化未完成 bEditor = true"));
  EXPECT_FALSE(zun::bExiting());
  player.application().isEditor = false;
  ZunManager& manager = StartFramework();
  zun::SetbInitComplete(true);
  EXPECT_FALSE(zun::bEditor());
  manager.bExiting = true;
  EXPECT_TRUE(zun::bExiting());
}

// Counts how often it is cleared, which shows both which object the table kept and whether it let
// go of it.
struct Single : IReference {
  int cleared = 0;
  void Clear() override { ++cleared; }
};

// The second object of the class is ignored, so it is never cleared. The second clearing finds an
// empty table, and the first object's count stays at 1.
TEST_F(ManagerTest, SingletonTableKeepsTheFirstObjectOfAClass) {
  auto first = std::make_shared<Single>();
  auto second = std::make_shared<Single>();
  zun::AddModule(first);
  zun::AddModule(second);
  zun::ClearAllModule();
  EXPECT_EQ(first->cleared, 1);
  EXPECT_EQ(second->cleared, 0);
  zun::ClearAllModule();
  EXPECT_EQ(first->cleared, 1);
}

}  // namespace
}  // namespace Zun
