// The animator: states by name, time, events raised as time passes them.

#include "engine/anim/animator.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so event times are met exactly

// Tests start from the same three states: "idle" (2 s) and "run" (1 s) loop, "die" (1 s) does not.
// They advance time with frames() and compare raised, which keeps event names in the order they
// arrived.
class AnimatorTest : public PhysicsTest {
 protected:
  void SetUp() override {
    animator = object("body", {0, 0, 0})->addComponent<Animator>();
    animator->addState("idle", 2.0f);
    animator->addState("run", 1.0f);
    animator->addState("die", 1.0f, false);
    // Both states get the same events, so looping alone makes the difference. "end" is added
    // before "step", yet the cases expect them in order of time.
    for (const char* state : {"run", "die"}) {
      animator->addEvent(state, {"start", 0});
      animator->addEvent(state, {"end", 1.0f});
      animator->addEvent(state, {"step", 0.25f, "left", 0.5f, 3});
    }
    // The default state is entered by the first frame, not here; currentState() stays empty until
    // then.
    animator->setDefaultState("idle");
    animator->addEventListener([this](const AnimationEvent& e) { raised.push_back(e.name); });
  }
  void frames(int n) { player.run(n, kFrame); }

  Animator* animator = nullptr;
  std::vector<std::string> raised;
};

// play() switches at once, without waiting for a frame. Two frames of 0.125 s then put the 1 s
// state at 0.25 of its length.
TEST_F(AnimatorTest, PlaysStatesByName) {
  EXPECT_EQ(animator->currentState(), "");
  frames(1);
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_TRUE(animator->play("run"));
  EXPECT_TRUE(animator->isInState("run"));
  EXPECT_FALSE(animator->isInState("idle"));
  frames(2);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  EXPECT_EQ(animator->history(), (std::vector<std::string>{"idle", "run"}));
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndChangesNothing) {
  frames(1);
  LogCapture log;
  EXPECT_FALSE(animator->play("fly"));
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_TRUE(log.contains(LogType::Warning, "no state named 'fly'"));
}

struct EventCase {
  const char* name;
  const char* state;
  float from;   // normalised entry time
  float speed;  // of the animator
  int frames;
  std::vector<std::string> raised;
};

class AnimationEvents : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEvents, AreRaisedWhenTimePassesThem) {
  const EventCase& c = GetParam();
  frames(1);
  animator->setSpeed(c.speed);
  animator->play(c.state, c.from);
  frames(c.frames);
  EXPECT_EQ(raised, c.raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationEvents,
    ::testing::Values(
        // 1.25 s of a looping 1 s state: the end of the first loop and the start of the second
        // fall on the same instant, in that order.
        EventCase{"loopFromTheStart", "run", 0, 1, 10, {"start", "step", "end", "start", "step"}},
        EventCase{"loopFromHalfway", "run", 0.5f, 1, 6, {"end", "start", "step"}},
        EventCase{"onceWithoutLoop", "die", 0, 1, 20, {"start", "step", "end"}},
        EventCase{"doubleSpeed", "die", 0, 2, 4, {"start", "step", "end"}},
        EventCase{"beforeTheFirstEvent", "run", 0.05f, 1, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EventCarriesItsParameters) {
  std::vector<AnimationEvent> seen;
  animator->addEventListener([&](const AnimationEvent& e) { seen.push_back(e); });
  // One frame goes from 0.2 to 0.325 s, which passes "step" at 0.25 and no other event.
  animator->play("run", 0.2f);
  frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].stringParameter, "left");
  EXPECT_EQ(seen[0].floatParameter, 0.5f);
  EXPECT_EQ(seen[0].intParameter, 3);
}

TEST_F(AnimatorTest, NonLoopingStateStopsAtItsEnd) {
  animator->play("die");
  // Twelve frames are 1.5 s, but the time is held at the state's 1 s length.
  frames(12);
  EXPECT_TRUE(animator->finished());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateStopsTheOldOnesEvents) {
  animator->addEventListener([this](const AnimationEvent& e) {
    if (e.name == "step") animator->play("die");
  });
  animator->play("run");
  // Three frames also end before "die" reaches its own "step", 0.25 s after entry, where the
  // handler would call play("die") again.
  frames(3);  // "run" raises start and step; "die" enters at 0.25 s and raises its start
  EXPECT_EQ(raised, (std::vector<std::string>{"start", "step", "start"}));
  EXPECT_TRUE(animator->isInState("die"));
}

TEST_F(AnimatorTest, PausedTimeRaisesNothingAndFailingListenersAreLogged) {
  animator->play("run");
  player.setTimeScale(0);
  animator->addEventListener([](const AnimationEvent&) { throw std::runtime_error("bad listener"); });
  LogCapture log;
  frames(8);
  EXPECT_EQ(raised, (std::vector<std::string>{"start"}));  // the entry instant only
  EXPECT_TRUE(log.contains(LogType::Exception, "bad listener"));
  player.setTimeScale(1);
  // Two frames bring the state to 0.25 s, exactly on "step". The throwing listener is still
  // registered, yet the recording one gets this event too.
  frames(2);
  EXPECT_EQ(raised, (std::vector<std::string>{"start", "step"}));
}

struct PlaybackChange {
  const char* name;
  std::function<void(Animator&)> apply;
  double seconds;  // stateTime() gained over the four frames after the change
  std::vector<std::string> raised;
};

class PlaybackChanges : public AnimatorTest, public ::testing::WithParamInterface<PlaybackChange> {};

// The looping "idle" state has no events; whatever the change makes of it, time and events follow.
TEST_P(PlaybackChanges, ReachTheStateBeingPlayed) {
  const PlaybackChange& c = GetParam();
  frames(2);
  ASSERT_TRUE(animator->isInState("idle"));
  const double before = animator->stateTime();
  c.apply(*animator);
  frames(4);
  EXPECT_DOUBLE_EQ(animator->stateTime(), before + c.seconds);
  EXPECT_EQ(raised, c.raised);
}

// The change comes at 0.25 s, and redefining "idle" keeps that time: made 0.5 s long without
// looping, it can gain only 0.25. "run" goes from 0.5 to 1.0 s, 0.75 above the start, so
// stateTime() is not wrapped to 0 at the loop. Event times are seconds: "blink" at 0.5 lies
// between 0.25 and 0.75.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaybackChanges,
    ::testing::Values(
        PlaybackChange{"Nothing", [](Animator&) {}, 0.5, {}},
        PlaybackChange{"AnimatorSpeedDoubled", [](Animator& a) { a.setSpeed(2); }, 1.0, {}},
        PlaybackChange{"StateSpeedHalved", [](Animator& a) { a.addState("idle", 2.0f, true, 0.5f); }, 0.25, {}},
        PlaybackChange{"EventAddedAhead", [](Animator& a) { a.addEvent("idle", {"blink", 0.5f}); }, 0.5, {"blink"}},
        PlaybackChange{"StoppedLooping", [](Animator& a) { a.addState("idle", 0.5f, false); }, 0.25, {}},
        PlaybackChange{"StatesReplaced",
                       [](Animator& a) {
                         // The new "idle" carries on from the old one's time: 0.25 + 4 * 0.125 * 3
                         // = 1.75 s, past "tick" at 1 s and short of the loop at 2 s.
                         a.setStates({AnimatorState{"idle", 2.0f, true, 3.0f, {{"tick", 1.0f}}}});
                       },
                       1.5, {"tick"}},
        PlaybackChange{"OtherStatePlayed", [](Animator& a) { a.play("run", 0.5f); }, 0.75, {"end", "start"}}),
    [](const ::testing::TestParamInfo<PlaybackChange>& info) { return info.param.name; });

// A refused call leaves things as they were: the speed stays 1 and "flash" is not added.
TEST_F(AnimatorTest, BadStatesAndSpeedsAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(animator->addState("flash", 0));
  animator->setSpeed(-1);
  EXPECT_FALSE(animator->addEvent("fly", {"x", 0}));
  EXPECT_FALSE(animator->hasState("flash"));
  EXPECT_EQ(animator->speed(), 1.0f);
  EXPECT_TRUE(log.contains(LogType::Error, "state 'flash' needs a length above 0"));
  EXPECT_TRUE(log.contains(LogType::Error, "speed -1.000000 must not be negative"));
  EXPECT_TRUE(log.contains(LogType::Error, "no state 'fly' for the event 'x'"));
}

}  // namespace
}  // namespace kiosa::test
