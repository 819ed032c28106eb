/*
 * Checks coroutines and timers owned by a behaviour: when they resume, what stops them, and what
 * happens when one throws. The routines at the top record progress in a journal or a counter that
 * the test reads after stepping the player by fixed frame times. Timer tests also count live
 * timers and use weak pointers to see when captured data is let go. The closing tests cover
 * quitting, log listeners across threads and seeded random numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/probe.h"

namespace kiosa::test {
namespace {

// Routines are free functions taking their parameters by value.
Routine waitThenMark(Journal* journal, std::string label, int kind, double seconds) {
  // Comes before any wait, so it is written while startRoutine is still running.
  journal->push_back(label + ":begin");
  // Picks the wait under test; the seconds matter only to kinds 2 and 3. Any other kind would
  // reach the end mark without waiting.
  switch (kind) {
    case 0: co_await NextFrame{}; break;
    case 1: co_await EndOfFrame{}; break;
    case 2: co_await Seconds{seconds}; break;
    case 3: co_await SecondsRealtime{seconds}; break;
  }
  journal->push_back(label + ":end");
}

Routine countFrames(int* counter) {
  for (;;) {
    // Counts before waiting: the counter is 1 as soon as the routine is started and gains one per
    // frame. The pointer must stay valid for as long as the routine can resume.
    ++*counter;
    co_await NextFrame{};
  }
}

Routine throwAfterFrame() {
  // Waiting first makes the exception surface during a frame and not inside startRoutine.
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

class Routines : public ::testing::Test {
 protected:
  // The probe writes its own messages to the scratch journal, so the journal the tests compare
  // holds only what routines and timers wrote.
  void SetUp() override { owner = SceneObject::create("owner")->addComponent<Probe>(scratch, "o"); }
  Player player;
  Journal journal, scratch;
  Probe* owner = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideStart) {
  owner->startRoutine(waitThenMark(&journal, "r", 0, 0));
  EXPECT_EQ(journal, (Journal{"r:begin"}));
  player.step(0.02f);
  EXPECT_EQ(journal, (Journal{"r:begin", "r:end"}));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrameNextFrameDoesNot) {
  // Started before the frame: the end-of-frame wait ends within frame 1, the next-frame wait in frame 1 too
  // (it was suspended before frame 1 began). Started inside an update, a next-frame wait ends a frame later.
  owner->startRoutine(waitThenMark(&journal, "eof", 1, 0));
  player.step(0.02f);
  EXPECT_EQ(journal, (Journal{"eof:begin", "eof:end"}));
  journal.clear();
  owner->on["update"] = [this](Probe& p) {
    // The routine's begin mark fills the journal at once, so later updates do not start another.
    if (journal.empty()) p.startRoutine(waitThenMark(&journal, "nf", 0, 0));
  };
  player.step(0.02f);
  EXPECT_EQ(journal, (Journal{"nf:begin"}));
  player.step(0.02f);
  EXPECT_EQ(journal, (Journal{"nf:begin", "nf:end"}));
}

TEST_F(Routines, GameSecondsStallAtTimeScaleZeroRealSecondsDoNot) {
  owner->startRoutine(waitThenMark(&journal, "game", 2, 0.1));
  owner->startRoutine(waitThenMark(&journal, "real", 3, 0.1));
  player.setTimeScale(0);
  // Ten frames make 0.2 s of real time, twice the wait, while game time stands still at scale
  // zero.
  player.run(10, 0.02f);
  EXPECT_EQ(journal, (Journal{"game:begin", "real:begin", "real:end"}));
  player.setTimeScale(1);
  // Six frames give 0.12 s of game time, one frame more than the 0.1 s needed.
  player.run(6, 0.02f);
  EXPECT_EQ(journal.back(), "game:end");
}

struct StopCase {
  const char* name;
  std::function<void(Probe&)> act;
  bool keepsRunning;
};

class RoutineStops : public Routines, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, OwnerStateDecides) {
  int counter = 0;
  owner->startRoutine(countFrames(&counter));
  player.step(0.02f);
  GetParam().act(*owner);
  // Read after the action, so only steps taken in later frames count as still running.
  int before = counter;
  player.run(3, 0.02f);
  EXPECT_EQ(counter > before, GetParam().keepsRunning);
}

// Disabling the behaviour leaves its routines running; deactivating its object stops them. With a
// destroyed owner the counter stands still from the next frame on, although the object is deleted
// only at the end of that frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStops,
    ::testing::Values(StopCase{"disabled_keeps_running", [](Probe& p) { p.setEnabled(false); }, true},
                      StopCase{"deactivated_stops", [](Probe& p) { p.gameObject().setActive(false); }, false},
                      StopCase{"owner_destroyed_stops", [](Probe& p) { destroy(&p.gameObject()); }, false},
                      StopCase{"stop_all", [](Probe& p) { p.stopAllRoutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, OwnerDestroyedMidWaitNeverResumes) {
  owner->startRoutine(waitThenMark(&journal, "r", 2, 1.0));
  destroy(&owner->gameObject());
  // 100 frames make 2 s, well past the 1 s wait, so a routine left alive would have written its
  // end mark.
  player.run(100, 0.02f);
  EXPECT_EQ(journal, (Journal{"r:begin"}));
  EXPECT_EQ(player.routines().count(), 0u);
}

TEST_F(Routines, StopById) {
  int a = 0, b = 0;
  RoutineId ra = owner->startRoutine(countFrames(&a));
  owner->startRoutine(countFrames(&b));
  owner->stopRoutine(ra);
  player.run(2, 0.02f);
  EXPECT_EQ(a, 1);
  // Both counters reach 1 inside startRoutine. The stopped routine stays there, and the other adds
  // two frames.
  EXPECT_EQ(b, 3);
}

TEST_F(Routines, ExceptionInRoutineIsLoggedAndOthersGoOn) {
  LogCapture log;
  int counter = 0;
  owner->startRoutine(throwAfterFrame());
  owner->startRoutine(countFrames(&counter));
  player.run(3, 0.02f);
  EXPECT_EQ(log.count(LogType::Exception), 1);
  // One from the start plus three frames: the failing routine costs its neighbour no step, and is
  // itself dropped from the count below.
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(player.routines().count(), 1u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
  LogCapture log;
  owner->gameObject().setActive(false);
  // The refusal must come before the body runs at all, since its first statement would write
  // through the null pointer.
  EXPECT_FALSE(owner->startRoutine(countFrames(nullptr)));
  EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(Routines, InvokeRepeatingAndCancel) {
  int once = 0, repeat = 0;
  // Due at 0.05 s, so it runs in the third frame, at 0.06 s.
  owner->invoke("once", 0.05f, [&] { ++once; });
  owner->invokeRepeating("tick", 0.0f, 0.1f, [&] { ++repeat; });
  player.run(10, 0.02f);  // 0.2 s: ticks at 0.02, 0.12 (first due once the frame after adding)
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeat, 2);
  EXPECT_TRUE(owner->isInvoking("tick"));
  owner->cancelInvoke("tick");
  player.run(10, 0.02f);
  EXPECT_EQ(repeat, 2);
  EXPECT_FALSE(owner->isInvoking("tick"));
}

TEST_F(Routines, EndedTimersNeitherRunNorHoldWhatTheyCaptured) {
  // Six calls due one per frame, every second one cancelled, after a repeating one and among
  // more that stay: the calls left run in order, the count follows the live timers, and an
  // ended call lets its captures go within a frame even while most timers live on.
  constexpr int kStaying = 8;
  for (int i = 0; i < kStaying; ++i) owner->invokeRepeating("stay" + std::to_string(i), 1.0f, 1.0f, [] {});
  owner->invokeRepeating("tick", 0.0f, 0.02f, [this] { journal.push_back("tick"); });
  std::vector<std::weak_ptr<int>> captured;
  for (int i = 0; i < 6; ++i) {
    auto held = std::make_shared<int>(i);
    // The shared pointer made here dies with the loop pass, leaving the timer's lambda as sole
    // owner. The weak pointer therefore expires exactly when the timer lets its captures go.
    captured.push_back(held);
    owner->invoke("t" + std::to_string(i), 0.02f * static_cast<float>(i), [this, i, held] {
      journal.push_back("t" + std::to_string(i));
    });
  }
  for (int i = 1; i < 6; i += 2) owner->cancelInvoke("t" + std::to_string(i));
  // Eight staying timers, "tick", and t0, t2 and t4; cancelled ones leave the count at once.
  EXPECT_EQ(player.timers().count(), kStaying + 4u);
  player.step(0.02f);
  EXPECT_EQ(journal, (Journal{"tick", "t0"}));
  EXPECT_EQ(player.timers().count(), kStaying + 3u);
  EXPECT_TRUE(captured[0].expired()) << "a call that ran";
  EXPECT_TRUE(captured[1].expired()) << "a cancelled call";
  EXPECT_FALSE(captured[2].expired()) << "a call still to come";
  player.run(5, 0.02f);
  // Six frames give six ticks. t2 is due at 0.04 s and runs in the second frame, t4 at 0.08 s in
  // the fourth, each after that frame's tick because "tick" was added earlier.
  EXPECT_EQ(journal, (Journal{"tick", "t0", "tick", "t2", "tick", "tick", "t4", "tick", "tick"}));
  EXPECT_EQ(player.timers().count(), kStaying + 1u);
  for (const auto& c : captured) EXPECT_TRUE(c.expired());
  EXPECT_TRUE(owner->isInvoking("tick"));
  EXPECT_FALSE(owner->isInvoking("t1"));
}

TEST_F(Routines, TimersAddedByATimerRunFromTheNextFrameAndOneCancelledAtOnceNeverRuns) {
  // Added during the frame's run, they wait beside it until it ends: the cancelled one lets its
  // capture go within a frame, though its due time lies far ahead and most timers live on.
  constexpr int kStaying = 8;
  for (int i = 0; i < kStaying; ++i) owner->invokeRepeating("stay" + std::to_string(i), 1.0f, 1.0f, [] {});
  auto held = std::make_shared<int>(1);
  const std::weak_ptr<int> captured = held;
  // Takes the shared pointer by reference so that it can be moved on into "dropped", which then
  // holds the only strong reference.
  owner->invoke("outer", 0.0f, [this, &held] {
    journal.push_back("outer");
    owner->invoke("kept", 0.0f, [this] { journal.push_back("kept"); });
    owner->invoke("dropped", 60.0f, [this, h = std::move(held)] { journal.push_back("dropped"); });
    owner->cancelInvoke("dropped");
  });
  player.step(0.02f);
  // "kept" has a delay of zero and still does not run in the frame that added it.
  EXPECT_EQ(journal, (Journal{"outer"}));
  EXPECT_EQ(player.timers().count(), kStaying + 1u);
  player.step(0.02f);
  EXPECT_EQ(journal, (Journal{"outer", "kept"}));
  EXPECT_TRUE(captured.expired());
  EXPECT_EQ(player.timers().count(), size_t{kStaying});
}

TEST_F(Routines, RepeatingTimerThatFellBehindDoesNotCatchUpWhilePaused) {
  int calls = 0;
  owner->invokeRepeating("fast", 0.0f, 0.01f, [&] { ++calls; });
  // Fifty periods pass in these ten frames, but the missed ones are not saved up, so the pause
  // below has no backlog to deliver.
  player.run(10, 0.05f);  // five periods per frame: one call per frame
  EXPECT_EQ(calls, 10);
  player.setTimeScale(0);
  int before = calls;
  player.run(10, 0.05f);
  EXPECT_EQ(calls, before);
}

TEST_F(Routines, ExceptionInTimerIsLoggedAndTimerKeepsItsPeriod) {
  LogCapture log;
  int calls = 0;
  owner->invokeRepeating("bad", 0.0f, 0.02f, [&] {
    ++calls;
    throw std::runtime_error("timer failed");
  });
  player.run(3, 0.02f);
  // One call in each of the three frames: throwing neither cancels the timer nor delays its next
  // call.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(log.count(LogType::Exception), 3);
}

TEST_F(Routines, TimersOfDestroyedOwnerAreDropped) {
  // A repeating timer, and one due long after the owner is gone: neither outlives it, nor
  // holds what it captured.
  int calls = 0;
  owner->invokeRepeating("t", 0.0f, 0.02f, [&] { ++calls; });
  auto held = std::make_shared<int>(1);
  const std::weak_ptr<int> captured = held;
  owner->invoke("late", 60.0f, [&calls, held] { calls += 100; });
  // Gives up the test's own reference, so that only the timer's copy keeps the value alive.
  held.reset();
  player.step(0.02f);
  destroy(&owner->gameObject());
  player.run(3, 0.02f);
  EXPECT_EQ(calls, 2);  // the frame of the destroy still ran it
  EXPECT_EQ(player.timers().count(), 0u);
  EXPECT_TRUE(captured.expired());
}

TEST_F(Routines, RunStopsOneFrameAfterQuitSoDeferredExitWorkRuns) {
  int quitHandled = 0;
  player.onQuit([&] {
    ++quitHandled;
    owner->startRoutine(waitThenMark(&journal, "exit", 0, 0));
  });
  owner->on["update"] = [this](Probe&) {
    // The frame count equals 3 in one frame only, so quit is requested once.
    if (player.time().frameCount == 3) player.quit();
  };
  player.run(100, 0.02f);
  EXPECT_EQ(quitHandled, 1);
  // Quit comes in frame 3 and the run still plays frame 4, where the routine started by the quit
  // handler gets past its one-frame wait. The other 96 frames are not run.
  EXPECT_EQ(player.time().frameCount, 4);
  EXPECT_EQ(journal, (Journal{"exit:begin", "exit:end"}));
}

TEST(LogSink, WorkerThreadRecordReachesOnlyTheThreadedListener) {
  Player player;
  // Atomic because this listener is called on the worker's thread; the plain counter below is not
  // touched from there.
  std::atomic<int> threaded{0};
  int sync = 0;
  auto t1 = Log::addThreadedListener([&](const LogRecord& r) {
    if (r.message == "from worker") ++threaded;
  });
  auto t2 = Log::addListener([&](const LogRecord&) { ++sync; });
  std::thread worker([] { Log::warning("from worker"); });
  // Joining first guarantees that the worker's record has been delivered before the counters are
  // read.
  worker.join();
  EXPECT_EQ(threaded.load(), 1);
  EXPECT_EQ(sync, 0);
  // Both listeners refer to local variables, so they are removed before those go out of scope.
  Log::removeListener(t1);
  Log::removeListener(t2);
}

TEST(RandomSource, SeededSequencesRepeatAndStayInRange) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int v = a.range(-3, 7);
    EXPECT_EQ(v, b.range(-3, 7));
    EXPECT_GE(v, -3);
    // The upper bound is exclusive.
    EXPECT_LT(v, 7);
    EXPECT_LE(a.insideUnitSphere().sqrLength(), 1.0f);
    // The result is unused, but the draw keeps both generators at the same point in their
    // sequences; without it the next range() values would come from different places.
    b.insideUnitSphere();
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace kiosa::test
