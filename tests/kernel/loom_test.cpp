/*
 * Checks how work reaches the main thread through the loom: queued actions, delayed and repeating
 * calls, and workers under a thread cap. The fixture starts the framework first, and what a test
 * queues waits until it steps the player. Tests therefore queue something, step a known number of
 * frames and compare what ran and when. The framework flags that decide whether timed calls still
 * fire are set by hand where they matter.
 */
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/scene_object.h"
#include "kernel/loom/loom.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary: waits end on known frames

class LoomTest : public RuntimeTest {
 protected:
  // The framework has to be running before the loom is fetched. A null loom fails the fatal
  // assertion, and GoogleTest then skips the test body, so the tests can use the pointer
  // unchecked.
  void SetUp() override {
    RuntimeTest::SetUp();
    StartFramework();
    loom = Loom::Get();
    ASSERT_NE(loom, nullptr);
  }
  Loom* loom = nullptr;
};

TEST_F(LoomTest, IsOneComponentOnTheManagersObject) {
  EXPECT_EQ(Loom::Get(), loom);
  EXPECT_EQ(zun::loom(), loom);
  EXPECT_EQ(&loom->gameObject(), &zun::instance()->gameObject());
}

TEST_F(LoomTest, ARecordHandedFromAWorkerThreadIsHandledOnTheMainThreadInTheNextFrame) {
  std::vector<std::string> handled;
  bool allOnMain = true;
  const size_t pendingBefore = loom->PendingCount();  // log records of the start-up wait there too
  std::thread worker([&] {
    const kiosa::LogRecord record{kiosa::LogType::Warning, "from the worker", ""};
    // The record is local to the thread function and gone once that returns, so the action carries
    // its own copy. The list and the flag belong to the test and outlive the Step that runs the
    // action, so references are enough.
    loom->QueueOnMainThread([&, record] {
      allOnMain &= kiosa::Log::onMainThread();
      handled.push_back(record.message);
    });
    loom->QueueOnMainThread(
        [&](const kiosa::rt::Value& p) {
          allOnMain &= kiosa::Log::onMainThread();
          handled.push_back(p.as<std::string>());
        },
        kiosa::rt::Value("with a parameter"));
  });
  // After the join both actions are surely queued, which makes the count below exact. The list is
  // still empty, so queueing alone runs nothing.
  worker.join();
  EXPECT_TRUE(handled.empty());
  EXPECT_EQ(loom->PendingCount(), pendingBefore + 2);
  Step();
  EXPECT_EQ(handled, (std::vector<std::string>{"from the worker", "with a parameter"}));
  EXPECT_TRUE(allOnMain);
}

// The outer action runs in frame 1 and queues the inner one, which runs in frame 2. An action that
// queues itself again thus gets one turn per frame and cannot keep a frame from ending.
TEST_F(LoomTest, ActionsQueuedWhileTheBatchRunsWaitForTheNextFrame) {
  std::vector<int64_t> frames;
  loom->QueueOnMainThread([&] {
    frames.push_back(player.time().frameCount);
    loom->QueueOnMainThread([&] { frames.push_back(player.time().frameCount); });
  });
  Step();
  Step();
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

// The failing action sits between two good ones: the 3 in the result shows that an exception ends
// only its own action, not the batch.
TEST_F(LoomTest, AThrowingActionIsLoggedAndTheRestOfTheFrameStillRuns) {
  std::vector<int> ran;
  loom->QueueOnMainThread([&] { ran.push_back(1); });
  loom->QueueOnMainThread([] { throw std::runtime_error("action failed"); });
  loom->QueueOnMainThread([&] { ran.push_back(3); });
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_TRUE(Logged(kiosa::LogType::Exception, "action failed"));
}

TEST_F(LoomTest, QueuedActionsRunWhileTheModuleTickIsPaused) {
  zun::instance()->bPause = true;
  bool ran = false;
  loom->QueueOnMainThread([&] { ran = true; });
  Step();
  EXPECT_TRUE(ran);
}

TEST_F(LoomTest, OnPreDestroyDiscardsWhatIsQueued) {
  bool ran = false;
  loom->QueueOnMainThread([&] { ran = true; });
  loom->OnPreDestroy();
  Step();
  EXPECT_FALSE(ran);
}

TEST_F(LoomTest, ClearingTheFrameworkDropsQueuedActions) {
  bool ran = false;
  loom->QueueOnMainThread([&] { ran = true; });
  zun::instance()->ClearModuleAndData();
  Step();
  EXPECT_FALSE(ran);
}

// At 0.125 s a frame, 0.5 s is over in frame 4. A time scale of 0 gives the same frame, so the
// wait does not depend on game time.
TEST_F(LoomTest, DelayedCallsWaitRealTimeAndAtLeastOneFrame) {
  struct Case {
    const char* name;
    float delay;
    float timeScale;
    int64_t frame;  // the frame of the call, frames being 0.125 s apart
  };
  const Case cases[] = {
      {"zero waits for the next frame", 0, 1, 1},
      {"half a second", 0.5f, 1, 4},
      {"game time stopped", 0.5f, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.setTimeScale(c.timeScale);
    // The player keeps running from case to case, so frames are counted from here. Eight steps
    // cover 1 s, twice the longest delay, and a late call shows up as a wrong frame number.
    const int64_t start = player.time().frameCount;
    int64_t calledIn = -1;
    loom->DelayTimeBackCall([&] { calledIn = player.time().frameCount - start; }, c.delay);
    EXPECT_EQ(calledIn, -1);
    for (int i = 0; i < 8; ++i) Step(kFrame);
    EXPECT_EQ(calledIn, c.frame);
  }
}

TEST_F(LoomTest, ADelayedCallIsDroppedWhenTheExitHasBegunAndStopsWithItsNode) {
  int calls = 0;
  // A delay of 0.2 s falls between frame 1 at 0.125 s and frame 2 at 0.25 s, so four frames go
  // well past it. The flag is cleared after scheduling, so the drop is decided later than the
  // request.
  loom->DelayTimeBackCall([&] { ++calls; }, 0.2f);
  zun::instance()->bInitialized = false;
  for (int i = 0; i < 4; ++i) Step(kFrame);
  EXPECT_EQ(calls, 0);
  // Set again so that the zero at the end comes from the two cancellations and not from this flag.
  zun::instance()->bInitialized = true;

  // A node running its own delayed call cancels it by going away.
  kiosa::SceneObject* node = kiosa::SceneObject::create("Node");
  auto* holder = node->addComponent<Loom>();
  holder->startRoutine(Loom::DelayTimeCoroutine([&] { ++calls; }, 0.2f));
  const kiosa::RoutineId byId = loom->DelayTimeBackCall([&] { ++calls; }, 0.2f);
  loom->stopRoutine(byId);
  kiosa::destroy(node);
  for (int i = 0; i < 4; ++i) Step(kFrame);
  EXPECT_EQ(calls, 0);
}

TEST_F(LoomTest, RepeatingCallsCountAndStopWithTheFramework) {
  struct Case {
    int count;
    int calls;  // within 20 frames of 0.125 s, at 0.25 s apart
    bool error;
  };
  // Twenty frames are 2.5 s, room for ten calls at 0.25 s. Only -1 repeats without end: -5 gives a
  // single call, and 0 gives a single call plus an Error line.
  const Case cases[] = {{3, 3, false}, {0, 1, true}, {-5, 1, false}, {-1, 10, false}};
  zun::SetbInitComplete(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    lines.clear();
    int calls = 0;
    const kiosa::RoutineId id = loom->InvokeLoop([&] { ++calls; }, 0.25f, c.count);
    for (int i = 0; i < 20; ++i) Step(kFrame);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Logged(kiosa::LogType::Error, "zun.loom InvokeLoop Param iCount == 0"), c.error);
    // The endless case is still running and refers to this round's counter, so it must stop before
    // the counter goes out of scope.
    loom->stopRoutine(id);
  }
}

// Both repeats fire each frame. Three frames give 3 and 3, stopping one by its id leaves the other
// to reach 6, and clearing the start-up flag ends that one without a stop.
TEST_F(LoomTest, AnEndlessRepeatEndsWhenStartUpIsOverAndCanBeCancelled) {
  zun::SetbInitComplete(true);
  int endless = 0, cancelled = 0;
  loom->InvokeLoop([&] { ++endless; }, kFrame, -1);
  const kiosa::RoutineId id = loom->InvokeLoop([&] { ++cancelled; }, kFrame, -1);
  for (int i = 0; i < 3; ++i) Step(kFrame);
  loom->stopRoutine(id);
  for (int i = 0; i < 3; ++i) Step(kFrame);
  zun::SetbInitComplete(false);
  for (int i = 0; i < 3; ++i) Step(kFrame);
  EXPECT_EQ(endless, 6);
  EXPECT_EQ(cancelled, 3);
}

// The delayed call still arrives, so handing over a routine in place of a running coroutine
// cancels nothing else by mistake.
TEST_F(LoomTest, StopCoroutineWithARoutineLogsAndStopsNothing) {
  int calls = 0;
  loom->DelayTimeBackCall([&] { ++calls; }, 0);
  loom->StopCoroutine(Loom::DelayTimeCoroutine(nullptr, 0));
  Step();
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "StopCoroutine Param Need Coroutine , Cur Param IEnumerator"));
  EXPECT_EQ(calls, 1);
}

TEST_F(LoomTest, WorkerActionsNeverExceedTheCapAndAFailureReleasesItsSlot) {
  // Errors can be reported from a worker, so the list is touched under this lock only.
  std::mutex errorsLock;
  std::vector<std::string> errors;
  const auto token = kiosa::Log::addThreadedListener([&](const kiosa::LogRecord& r) {
    std::lock_guard lock(errorsLock);
    if (r.type == kiosa::LogType::Error) errors.push_back(r.message);
  });
  loom->maxThreads = 3;
  std::atomic<int> running{0}, most{0}, done{0};
  for (int i = 0; i < 12; ++i) {
    loom->RunAsync([&, i] {
      const int now = ++running;
      // Raises the recorded peak to the current count. A failed exchange reloads the peak into
      // seen, so the loop ends once the peak is at least as high, whichever worker got there
      // first.
      for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      // The yields keep each action alive for a while so that workers overlap and the cap is
      // really put to the test.
      for (int spin = 0; spin < 1000; ++spin) std::this_thread::yield();
      --running;
      ++done;
      // Thrown after both counters are updated, so the wait below still reaches 12. It also waits
      // for numThreads to fall to 0, which would never happen if a failure kept its slot.
      if (i == 5) throw std::runtime_error("boom");
    });
  }
  while (done.load() < 12 || loom->numThreads.load() != 0) std::this_thread::yield();
  Step();  // joins the finished workers
  kiosa::Log::removeListener(token);
  EXPECT_LE(most.load(), 3);
  EXPECT_EQ(loom->numThreads.load(), 0);
  std::lock_guard lock(errorsLock);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Zun Loom 执行异步方法::boom"), std::string::npos);
}

}  // namespace
}  // namespace Zun::Testing
