// The debug panel's log capture: the bounded queue and its counters, the announcement, the
// count table, the canvas and its visibility.

#include <string>
#include <vector>

#include "debugpanel/shell/debug_module.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "services/register_service_types.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::LogType;

// Feeds the debug module directly through its log callback and checks what it holds afterwards.
// Each record enters a queue limited to 100, moves the counter of its type and is then announced
// to the listeners; the counters describe the queue's present content, not a running total.
// Further tests cover the count table built in Update, the rule for showing the canvas, and the
// canvas from creation to shutdown. The last test also starts the framework manager, because the
// canvas's sorting order depends on it.
class DebugModuleTest : public DebugPanelTest {
 protected:
  DebugModule& Debug() { return *ModuleEntry::GetModuleInternal<DebugModule>(); }
  void Log(LogType type, int n, const std::string& text = "line") {
    for (int i = 0; i < n; ++i) Debug().OnLogMessageReceived(text + " " + std::to_string(i), "at here", type);
  }
};

TEST_F(DebugModuleTest, TheQueueKeepsTheLastHundredAndCountsWhatItHolds) {
  Log(LogType::Error, 150);
  EXPECT_EQ(Debug().lLogNodes.size(), 100u);
  EXPECT_EQ(Debug().lLogNodes.front()->LogMessage(), "line 50");
  EXPECT_EQ(Debug().iErrorCount, 100);
  // 50 went back to the pool, and each came out again for a later record.
  EXPECT_EQ(ReferencePool::Info<LogNode>().ReleaseReferenceCount, 50);
  // A record takes its node before the oldest one is released. Record 101 therefore finds the pool
  // empty and makes a 101st node, and from record 102 on the node released just before is used
  // again.
  EXPECT_EQ(ReferencePool::Info<LogNode>().AddReferenceCount, 101);

  // Clearing resets the counters with the queue; otherwise the 100 errors would still show in the
  // iErrorCount check below.
  Debug().ClearLog();
  Log(LogType::Warning, 100);
  Log(LogType::Log, 1);
  // The 101st record pushes out the oldest warning, and the warning counter goes down with it: 100
  // - 1 is 99.
  EXPECT_EQ(Debug().iWarningCount, 99);
  EXPECT_EQ(Debug().iInfoCount, 1);
  EXPECT_EQ(Debug().iErrorCount, 0);
  Log(LogType::Exception, 1);
  EXPECT_EQ(Debug().iExceptCount, 1);
  EXPECT_EQ(Debug().lLogNodes.back()->LogType(), DebugLogType::Exception);
}

TEST_F(DebugModuleTest, AnAssertGivenDirectlyIsQueuedButCountsNowhere) {
  // The assert goes in first so that it is the oldest record, and the 100th Log record below is
  // the one that pushes it out.
  Debug().OnLogMessageReceived("assert", "", LogType::Assert);
  Log(LogType::Log, 99);
  EXPECT_EQ(Debug().lLogNodes.front()->LogType(), DebugLogType::Assert);
  EXPECT_EQ(Debug().iInfoCount + Debug().iErrorCount + Debug().iWarningCount + Debug().iExceptCount, 99);
  Log(LogType::Log, 1, "pushes it out");
  // The assert left without lowering a counter, just as it raised none: the Log records now fill
  // the queue and the error count stays at 0, not -1.
  EXPECT_EQ(Debug().iInfoCount, 100);
  EXPECT_EQ(Debug().iErrorCount, 0);
}

TEST_F(DebugModuleTest, TheAnnouncementComesAfterTheOverflowWithTheNewestRecord) {
  Log(LogType::Log, 100);
  std::vector<std::string> heard;
  std::vector<size_t> queued;
  const kiosa::ui::ListenerToken token = Debug().OnLogReceive.addListener(
      [&](const LogNode& node, const std::string& message, const std::string& stack, DebugLogType type) {
        // The size is taken inside the call, because only there can the test see whether the
        // overflow was handled before or after the announcement. A reading of 101 would mean
        // after.
        queued.push_back(Debug().lLogNodes.size());
        // Listeners get the queued node itself, not a copy of it.
        EXPECT_EQ(&node, Debug().lLogNodes.back().get());
        EXPECT_EQ(node.LogMessage(), message);
        EXPECT_EQ(stack, "at here");
        EXPECT_EQ(type, DebugLogType::Warning);
        heard.push_back(message);
      });
  Log(LogType::Warning, 1, "new");
  EXPECT_EQ(heard, (std::vector<std::string>{"new 0"}));
  EXPECT_EQ(queued, (std::vector<size_t>{100}));  // the oldest had left already

  Debug().ClearLog();  // silent
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(Debug().lLogNodes.empty());
  EXPECT_EQ(Debug().iWarningCount, 0);
  Log(LogType::Warning, 1);
  EXPECT_EQ(Debug().iWarningCount, 1);

  Debug().OnLogReceive.removeListener(token);
  Log(LogType::Warning, 1);
  // One more than before the clear: the warning logged after it was heard, the one after
  // removeListener was not.
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(DebugModuleTest, ASubscriberLeavingDuringTheAnnouncementIsSafe) {
  int first = 0, second = 0;
  // Declared before both listeners and captured by reference, since the first listener is
  // registered before the second one's token exists.
  kiosa::ui::ListenerToken secondToken = 0;
  Debug().OnLogReceive.addListener([&](const LogNode&, const std::string&, const std::string&, DebugLogType) {
    ++first;
    Debug().OnLogReceive.removeListener(secondToken);
  });
  secondToken = Debug().OnLogReceive.addListener(
      [&](const LogNode&, const std::string&, const std::string&, DebugLogType) { ++second; });
  Log(LogType::Log, 2);
  EXPECT_EQ(first, 2);
  // Removal counts within the running announcement: the second listener loses its turn already for
  // the first record. The second record repeats the removal with a token that is gone, which must
  // do no harm.
  EXPECT_EQ(second, 0);
}

TEST_F(DebugModuleTest, TheCountTableAppearsAfterMoreThanOneScaledSecond) {
  Log(LogType::Error, 2);
  Log(LogType::Exception, 1);
  // The first argument is scaled time and the second real time. Only the first adds up: 1.0, then
  // 1.0 + 0, then 1.01, which is the first sum above one second.
  Debug().Update(1.0f, 1.0f);
  EXPECT_FALSE(Debug().dLogCountInfo());  // exactly one second is not more
  Debug().Update(0.0f, 5.0f);
  EXPECT_FALSE(Debug().dLogCountInfo());  // real time does not count
  Debug().Update(0.01f, 0.01f);
  ASSERT_TRUE(Debug().dLogCountInfo());
  // The key iFailCount holds the exception count; the other three follow the counters of their
  // names.
  EXPECT_EQ(*Debug().dLogCountInfo(),
            (DebugModule::CountTable{{"iFailCount", 1}, {"iWarnCount", 0}, {"iErrorCount", 2}, {"iInfoCount", 0}}));
  // The timer starts again from 0 once the table is built, and the fraction above one second is
  // dropped.
  EXPECT_EQ(Debug().m_frameTime, 0);
}

// The canvas at creation: a build without the debug option does not take an editor-mode run
// for debug mode; a device reporting debug mode shows it in either build.
TEST(DebugCanvasShown, ByBuildRunAndDebugMode) {
  struct Case {
    bool debugBuild, editorRun, debugMode, shown;
  };
  // These are the eight combinations. With the debug build the result equals debugMode; without
  // it, debugMode counts only outside an editor run, so {false, true, true} is hidden while {true,
  // true, true} is shown.
  const Case cases[] = {
      {true, true, true, true},    {true, false, true, true},   {true, true, false, false},
      {true, false, false, false}, {false, true, true, false},  {false, false, true, true},
      {false, true, false, false}, {false, false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DebugModule::ShowsCanvas(c.debugBuild, c.editorRun, c.debugMode), c.shown)
        << "debug build " << c.debugBuild << ", editor run " << c.editorRun << ", debug mode " << c.debugMode;
}

TEST_F(DebugModuleTest, TheCanvasIsAUiNodeUnderTheManagerShownOnlyWhileActive) {
  DebugModule& debug = Debug();
  kiosa::SceneObject* canvas = debug.mainCanGo.get();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->name(), "Debug");
  EXPECT_NE(dynamic_cast<kiosa::ui::RectTransform*>(&canvas->transform()), nullptr);
  EXPECT_NE(canvas->getComponent<kiosa::ui::Canvas>(), nullptr);
  debug.ActiveWindow(false);
  EXPECT_FALSE(canvas->activeSelf());
  Log(LogType::Error, 1);  // capture goes on while hidden
  EXPECT_EQ(debug.iErrorCount, 1);
  debug.ActiveWindow(true);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_TRUE(debug.ActiveWindow());
}

TEST_F(DebugModuleTest, ShutdownClearsTheRecordsAndDestroysTheCanvas) {
  Log(LogType::Error, 3);
  // This handle is copied before Shutdown so that the object can still be watched afterwards. It
  // reads as false once the canvas is destroyed, which is checked after a frame.
  kiosa::Handle<kiosa::SceneObject> canvas = Debug().mainCanGo;
  Debug().Shutdown();
  EXPECT_TRUE(Debug().lLogNodes.empty());
  EXPECT_EQ(Debug().iErrorCount, 0);
  Frames(1);
  EXPECT_FALSE(canvas);
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

class DebugCanvasTest : public DebugModuleTest {
 protected:
  // The classes are registered before zun::Init. DebugPanelTest::SetUp only marks start-up as
  // complete and does not run Init.
  void StartManager() {
    kiosa::rt::Registry& r = kiosa::rt::registry();
    registerServiceTypes(r);
    registerRuntimeTypes(r);
    zun::Init(nullptr);
  }
};

TEST_F(DebugCanvasTest, TheCanvasSortsAboveEveryWindowFromTheNextFrameUnlessExitBegan) {
  struct Case {
    const char* what;
    bool exitFirst;
    int order;
  } cases[] = {{"running", false, DebugModule::kCanvasSortingOrder}, {"exit began", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one test body, so each begins by tearing the framework down and setting it
    // up again. The module and canvas are fetched anew after that.
    Reset();
    SetUp();
    StartManager();
    DebugModule& debug = Debug();
    auto* canvas = debug.mainCanGo->getComponent<kiosa::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 0);  // not at once
    // Set before the first frame, because the order is assigned in a later frame and that step
    // must find the flag already raised.
    if (c.exitFirst) zun::instance()->bExiting = true;
    Frames(2);
    EXPECT_EQ(canvas->sortingOrder(), c.order);
    // Lowered again so that the next case and TearDown do not run with the exit flag up.
    zun::instance()->bExiting = false;
  }
}

}  // namespace
}  // namespace Zun::Testing
