/*
 * Steps a player by known amounts of time and compares what the tweens wrote to their targets with
 * values worked out by hand. A test makes its tweens first, then advances, because values are
 * written only while the player steps. Time is cumulative within a test: each advance continues
 * from the last one, and changes of time scale apply to the steps that follow. The parameterised
 * loop cases reuse the same point-by-point check as the single tests.
 */
#include <cmath>
// Timelines: values at points of time for eases, rotations, loops, delays and time modes.

#include "tests/engine/anim/tween_fixture.h"

namespace kiosa::test {
namespace {

struct Point {
  float time;  // seconds since the tween was made
  float value;
};

class Timeline : public TweenTest {
 protected:
  /// Steps the player to each point in turn and checks `read()` there.
  template <class Read>
  void expectAt(Read read, std::initializer_list<Point> points) {
    // Points must be in ascending time, because only the difference to the previous one is
    // stepped. Counting starts at 0 on each call, so call this before any other advance if the
    // times are to be measured from the tween's creation.
    float now = 0;
    for (const Point& p : points) {
      advance(p.time - now);
      now = p.time;
      EXPECT_NEAR(read(), p.value, 1e-3f) << "at " << p.time << " s";
    }
  }
};

TEST_F(Timeline, MoveWithAndWithoutEase) {
  SceneObject* a = node("a");
  SceneObject* b = node("b");
  tweens.move(tf(a), {8, 0, 0}, 1);
  tweens.move(tf(b), {8, 0, 0}, 1).setEase(Ease::InQuad);
  auto ax = [&] { return tf(a).localPosition().x; };
  auto bx = [&] { return tf(b).localPosition().x; };
  EXPECT_EQ(ax(), 0);  // nothing moves before the tween phase
  advance(0.25f);
  // A quarter of the way, the move without an ease has covered 8 * 0.25 = 2, while InQuad gives 8
  // * 0.25 * 0.25 = 0.5.
  EXPECT_NEAR(ax(), 2, 1e-5f);
  EXPECT_NEAR(bx(), 0.5f, 1e-5f);
  advance(0.25f);
  EXPECT_NEAR(ax(), 4, 1e-5f);
  EXPECT_NEAR(bx(), 2, 1e-5f);
  advance(0.5f);
  // Exact comparison is intended: at its end a tween lands on the target itself, without leftover
  // rounding error.
  EXPECT_EQ(ax(), 8);
  EXPECT_EQ(bx(), 8);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(Timeline, EulerRotationBeyondOneTurnIsTravelledLiterally) {
  SceneObject* wheel = node("wheel");
  bool done = false;
  tweens.rotate(tf(wheel), Vec3{0, 0, 720}, 1).onComplete([&] { done = true; });
  auto z = [&] { return tf(wheel).localEulerAngles().z; };
  // Read back in [0, 360): a quarter of the way reads 180, half way a whole turn.
  expectAt(z, {{0.25f, 180}, {0.5f, 0}, {0.75f, 180}});
  EXPECT_FALSE(done);
  advance(0.25f);
  EXPECT_TRUE(done);
  EXPECT_EQ(z(), 0);
  EXPECT_LT(Quat::angle(tf(wheel).localRotation(), Quat::identity()), 0.01f);
}

TEST_F(Timeline, EulerRotationPassesIdentityAtHalfTime) {
  SceneObject* wheel = node("wheel");
  tweens.rotate(tf(wheel), Vec3{0, 0, 720}, 1);
  advance(0.5f);
  // Adding half a turn before the modulo moves the wrap point away from the expected angle. A
  // reading of 359.9999 becomes 179.9999 and a reading of 0 becomes 180, so both pass the same
  // tolerance.
  EXPECT_NEAR(std::fmod(tf(wheel).localEulerAngles().z + 180.0f, 360.0f), 180, 1e-3f);  // 0, read as 0 or just under 360
  EXPECT_LT(Quat::angle(tf(wheel).localRotation(), Quat::identity()), 0.01f);
}

TEST_F(Timeline, NegativeSpinsStartFromTheAngleReadBack) {
  // A wheel left at -90 reads 270, and the spin goes on from there (code that needs -90 keeps it).
  SceneObject* wheel = node("wheel");
  tf(wheel).setLocalEulerAngles({0, 0, -90});
  tweens.rotate(tf(wheel), Vec3{0, 0, -1170}, 1).setEase(Ease::InOutQuint);
  // The spin covers -1170 - 270 = -1440 degrees. InOutQuint at 0.25 is 16 * 0.25^5 = 1/64, which
  // is 22.5 degrees, so the wheel reads 247.5. The end, -1170, is four whole turns below 270 and
  // so reads 270 again.
  expectAt([&] { return tf(wheel).localEulerAngles().z; }, {{0.25f, 247.5f}, {1, 270}});
}

TEST_F(Timeline, QuaternionRotationTakesTheShorterWay) {
  SceneObject* n = node();
  const Quat target = Quat::euler({0, 270, 0});  // 90 degrees the other way round
  tweens.rotate(tf(n), target, 1);
  advance(0.5f);
  // The angle alone cannot tell +45 from -45; the next check fixes the direction.
  EXPECT_NEAR(Quat::angle(tf(n).localRotation(), Quat::identity()), 45, 0.01f);
  EXPECT_NEAR(Quat::angle(tf(n).localRotation(), Quat::euler({0, -45, 0})), 0, 0.05f);
  advance(0.5f);
  EXPECT_NEAR(Quat::angle(tf(n).localRotation(), target), 0, 0.05f);
}

struct LoopCase {
  const char* name;
  LoopType type;
  float secondLoop, thirdLoop, end;  // x a quarter into the second and third loops, and at the end
};

class Loops : public Timeline, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ThreePlaysOfAMoveFrom0To10) {
  const LoopCase& c = GetParam();
  SceneObject* n = node();
  int completions = 0;
  tweens.move(tf(n), {10, 0, 0}, 1).setLoops(3, c.type).onComplete([&] { ++completions; });
  // By a quarter of a loop, Restart is at 2.5 again, Yoyo runs its second loop backwards and is at
  // 7.5, and Incremental starts each loop 10 further on, giving 12.5 and then 22.5.
  expectAt([&] { return tf(n).localPosition().x; }, {{1.25f, c.secondLoop}, {2.25f, c.thirdLoop}, {3, c.end}});
  // A further second past the end shows that the finished tween neither moves the object nor
  // completes again.
  advance(1);
  EXPECT_EQ(tf(n).localPosition().x, c.end);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Tween, Loops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 2.5f, 2.5f, 10},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 7.5f, 2.5f, 10},
                                           LoopCase{"Incremental", LoopType::Incremental, 12.5f, 22.5f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timeline, YoyoWithAnEvenCountEndsAtTheStart) {
  SceneObject* n = node();
  tweens.move(tf(n), {10, 0, 0}, 0.5f).setLoops(2, LoopType::Yoyo);
  // The two loops need only 1 s; running on to 2 s checks that overshooting the end still settles
  // on the start value.
  advance(2);
  EXPECT_EQ(tf(n).localPosition().x, 0);
}

TEST_F(Timeline, EndlessLoopsAndOneLongFrame) {
  SceneObject* n = node();
  int updates = 0;
  tweens.move(tf(n), {4, 0, 0}, 1).setLoops(-1, LoopType::Incremental).onUpdate([&] { ++updates; });
  player.step(2.5f);  // two and a half loops in one frame
  // Each finished loop adds 4, so 2.5 loops give 10. The update callback runs once per step,
  // however many loops that step crosses.
  EXPECT_NEAR(tf(n).localPosition().x, 10, 1e-4f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(tweens.activeCount(), 1);
}

TEST_F(Timeline, DelayReadsTheStartValueWhenItEnds) {
  SceneObject* n = node();
  tweens.move(tf(n), {10, 0, 0}, 1).setDelay(0.5f);
  advance(0.25f);
  tf(n).setLocalPosition({6, 0, 0});  // moved by someone else during the delay
  advance(0.25f);
  EXPECT_EQ(tf(n).localPosition().x, 6);
  advance(0.5f);
  // The start was taken as 6 when the delay ran out, so half of the remaining 4 units leads to 8.
  // A start read at creation would give 5.
  EXPECT_NEAR(tf(n).localPosition().x, 8, 1e-5f);
}

TEST_F(Timeline, RelativeTargetsAddToTheStart) {
  SceneObject* n = node();
  tf(n).setLocalPosition({1, 1, 1});
  tweens.move(tf(n), {2, 0, 0}, 1).setRelative();
  tweens.scale(tf(n), {1, 1, 1}, 1).setRelative();
  advance(1);
  expectVec(tf(n).localPosition(), {3, 1, 1});
  expectVec(tf(n).localScale(), {2, 2, 2});
}

TEST_F(Timeline, RealTimeRunsAtTimeScaleZeroWhileGameTimeStalls) {
  SceneObject* n = node();
  bool realDone = false, gameDone = false;
  tweens.scale(tf(n), {3, 3, 3}, 0.5f).setRealTime().onComplete([&] { realDone = true; });
  tweens.move(tf(n), {5, 0, 0}, 0.5f).onComplete([&] { gameDone = true; });
  player.setTimeScale(0);
  advance(0.25f);
  // Halfway from scale 1 to 3, although the time scale is 0.
  EXPECT_NEAR(tf(n).localScale().x, 2, 1e-5f);
  advance(0.25f);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  EXPECT_EQ(tf(n).localPosition().x, 0);
  player.setTimeScale(2);
  // At time scale 2 this quarter second counts as 0.5 s of game time, the whole length of the move
  // that had stood still until now.
  advance(0.25f);
  EXPECT_TRUE(gameDone);
}

TEST_F(Timeline, ValuesThroughCallbacks) {
  SceneObject* owner = node("owner");
  float f = 1;
  Vec3 v{};
  Color c = Color::black();
  // The callbacks hold references to these locals, which must outlive every step that runs the
  // tweens.
  tweens.value<float>(*owner, [&] { return f; }, [&](float x) { f = x; }, 3.0f, 1);
  tweens.value<Vec3>(*owner, [&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{0, 4, 0}, 1);
  tweens.value<Color>(*owner, [&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1).setEase(Ease::OutQuad);
  advance(0.5f);
  EXPECT_NEAR(f, 2, 1e-5f);
  expectVec(v, {0, 2, 0});
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(c.r, 0.75f, 1e-5f);
  EXPECT_EQ(c.a, 1);
}

TEST_F(Timeline, FadeOfAnAlphaTarget) {
  auto* group = node("dialog")->addComponent<AlphaProbe>();
  group->setAlpha(0);
  tweens.fade(*group, 1, 0.3f).setRealTime();
  player.setTimeScale(0);
  // Three steps of 0.05 s are half of the 0.3 s fade; they count in full because the tween runs in
  // real time.
  player.run(3, 0.05f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  player.run(3, 0.05f);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(Timeline, CustomCurveShapesTheTween) {
  SceneObject* n = node();
  // Out to 10 and back: a curve going 0 -> 1 -> 0.
  AnimationCurve there({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  tweens.move(tf(n), {10, 0, 0}, 1).setEase(there);
  // The curve decides the end as well: its last value is 0, so the object finishes at its start
  // and not at the target of 10.
  expectAt([&] { return tf(n).localPosition().x; }, {{0.25f, 5}, {0.5f, 10}, {1, 0}});
}

TEST_F(Timeline, SpeedBasedMoveTakesDistanceOverSpeed) {
  SceneObject* n = node();
  bool done = false;
  Tween& t = tweens.move(tf(n), {6, 8, 0}, 5).setSpeedBased().onComplete([&] { done = true; });  // 10 units
  const TweenId id = t.id();
  advance(1);
  // The 5 is a speed here, so the 10 units take 2 s. The tween is looked up by id after stepping,
  // and duration() reports the derived time, not the number passed in.
  EXPECT_FLOAT_EQ(tweens.find(id)->duration(), 2);
  expectVec(tf(n).localPosition(), {3, 4, 0});
  advance(1);
  EXPECT_TRUE(done);
}

TEST_F(Timeline, TweensMadeDuringTheWalkBeginNextFrame) {
  SceneObject* n = node();
  TweenId second = 0;
  // Lasting a single frame, this tween completes in the first step, so its callback creates the
  // second one while the tweens are being walked.
  tweens.move(tf(n), {1, 0, 0}, kFrame).onComplete([&] {
    second = tweens.move(tf(n), {1, 0, 16}, 1).id();
  });
  player.step(kFrame);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(tf(n).localPosition().z, 0);  // made in this walk: not stepped in it
  EXPECT_EQ(tweens.find(second)->elapsed(), 0);
  player.step(kFrame);
  // One frame is a sixteenth of the 1 s move, hence 1 of its 16 units.
  EXPECT_NEAR(tf(n).localPosition().z, 1, 1e-5f);
}

TEST_F(Timeline, ZeroDurationEndsInTheFirstWalkEvenWhenLoopingForever) {
  SceneObject* n = node();
  int completions = 0;
  // Endless loops of no length could never use up any time, so such a tween must end after one
  // pass instead of spinning; it still reaches its target and completes once.
  tweens.move(tf(n), {2, 0, 0}, 0).setLoops(-1).onComplete([&] { ++completions; });
  player.step(kFrame);
  EXPECT_EQ(tf(n).localPosition().x, 2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
}  // namespace kiosa::test
