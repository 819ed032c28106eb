// The UI tween routines: timelines in real and game time, end actions and their order, the
// two-phase Euler turn, the counting label, curves, and targets that die mid-way.

#include <set>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kernel/utils/t_math.h"
#include "kernel/utils/t_vec.h"
#include "tests/ui/tween_fixture.h"
#include "ui/tween/ui_extension.h"

namespace Zun::Testing {
namespace {

using kiosa::Vec3;

// Starts tween routines on a RoutineHost, steps the player and compares what each routine has
// written to its target with values worked out by hand. A routine advances only while frames are
// stepped, and its end action comes one step after the duration is reached, so many tests run at
// least one frame longer than the tween. FadeToAlpha follows real time, while SmoothValue and
// FadeToMove follow game time and stop at time scale zero. Routines belong to the node that hosts
// them, which may differ from the node they change.
TEST_F(TweenTest, FadeToAlphaKeepsRealTimeAtTimeScaleZeroWhileSmoothValueStalls) {
  kiosa::SceneObject* node = Node();
  RoutineHost& host = Host(node);
  auto* group = node->addComponent<kiosa::ui::CanvasGroup>();
  auto* slider = node->addComponent<kiosa::ui::Slider>();
  int alphaEnds = 0, sliderEnds = 0;
  player.setTimeScale(0);
  host.startRoutine(UIExtension::FadeToAlpha(*group, 0, 0.25f, [&] { ++alphaEnds; }));
  host.startRoutine(UIExtension::SmoothValue(*slider, 1, 0.25f, [&] { ++sliderEnds; }));

  Advance(0.125f);
  // Two of four frames from the initial alpha 1 towards 0 give 0.5, although the time scale is
  // zero.
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  Advance(0.125f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_EQ(alphaEnds, 0) << "the end action comes at the step after the one reaching the duration";
  Advance(kFrame);
  EXPECT_EQ(alphaEnds, 1);
  // Further frames must not run the end action again, nor let the slider move.
  Advance(5);
  EXPECT_EQ(alphaEnds, 1);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(sliderEnds, 0);
}

TEST_F(TweenTest, CountingLabelShowsWholeNumbersUpToItsValueAndNeverBeyond) {
  kiosa::SceneObject* node = Node();
  auto* text = node->addComponent<kiosa::ui::Text>();
  std::set<std::string> allowed;
  // The label counts from 1000 - 100 = 900, so these 101 strings are all it may show. A fraction
  // or a value past 1000 would not be in the set.
  for (int n = 900; n <= 1000; ++n) allowed.insert(TMath::FormatCurrency(n, true, 0));
  Host(node).startRoutine(UIExtension::FadeTextToValue(*text, 1000, 0.5f, 100));
  std::vector<std::string> shown;
  // Eight frames cover the 0.5 s; the other four check that the label stays at its final value.
  for (int frame = 0; frame < 12; ++frame) {
    player.step(kFrame);
    shown.push_back(text->text());
  }
  for (const std::string& t : shown) EXPECT_TRUE(allowed.count(t)) << t;
  // The exact step is 12.5, so this also fixes the rounding: a half goes up to 913, not down to
  // the even 912.
  EXPECT_EQ(shown[0], TMath::FormatCurrency(913, true, 0));  // 900 + round(100 / 8)
  EXPECT_EQ(shown[3], TMath::FormatCurrency(950, true, 0));
  EXPECT_EQ(shown.back(), TMath::FormatCurrency(1000, true, 0));
}

TEST_F(TweenTest, EasedMoveIsHalfWayAtHalfTimeAndArrives) {
  kiosa::SceneObject* node = Node();
  Host(node).startRoutine(UIExtension::FadeToMove(node->transform(), {10, 20, 0}, 2, TEase::EaseType::linear));
  Advance(1);
  ExpectVec(node->transform().localPosition(), {5, 10, 0});
  // The extra frame leaves room for the closing step after the duration.
  Advance(1.0f + kFrame);
  ExpectVec(node->transform().localPosition(), {10, 20, 0});
}

TEST_F(TweenTest, GameTimeMovesStandStillAtTimeScaleZero) {
  kiosa::SceneObject* node = Node();
  Host(node).startRoutine(UIExtension::FadeToMove(node->transform(), {10, 0, 0}, 1, TEase::EaseType::linear));
  Advance(0.5f);
  player.setTimeScale(0);
  Advance(3);
  ExpectVec(node->transform().localPosition(), {5, 0, 0});
}

TEST_F(TweenTest, EaseLeavingTheRangeIsCutAtStartAndTarget) {
  kiosa::SceneObject* node = Node();
  Host(node).startRoutine(UIExtension::FadeToMove(node->transform(), {10, 0, 0}, 1, TEase::EaseType::easeInBack));
  // Starting at 0, the start position, the minimum changes only if some frame goes below it.
  float lowest = 0;
  // Sixteen frames fill the duration and two more cover the closing step.
  for (int i = 0; i < 18; ++i) {
    player.step(kFrame);
    lowest = std::min(lowest, node->transform().localPosition().x);
  }
  EXPECT_EQ(lowest, 0) << "easeInBack dips below its start, the move does not";
  EXPECT_FLOAT_EQ(node->transform().localPosition().x, 10);
}

TEST_F(TweenTest, OnlyCurveXShapesAllThreeAxes) {
  kiosa::SceneObject* node = Node();
  node->transform().setLocalPosition({0, 0, 0});
  // The curve returns twice the elapsed share. At 0.5 the factor is 1 and the target is already
  // reached; at 0.75 it is 1.5 and the position lies half the distance beyond it.
  UIExtension::Curve doubling = kiosa::AnimationCurve::linear(0, 0, 1, 2);
  Host(node).startRoutine(UIExtension::FadeToMove(node->transform(), {1, 2, 3}, 1, {}, doubling));
  Advance(0.5f);
  ExpectVec(node->transform().localPosition(), {1, 2, 3});
  Advance(0.25f);
  ExpectVec(node->transform().localPosition(), {1.5f, 3, 4.5f});  // curve factors are not limited
}

TEST_F(TweenTest, MovesCallBackBeforeTheFinalPositionAndFadesAfterTheFinalAlpha) {
  kiosa::SceneObject* node = Node();
  RoutineHost& host = Host(node);
  auto* group = node->addComponent<kiosa::ui::CanvasGroup>();
  // A curve that ends at 0.5 makes the order visible: the last curve position is 8 * 0.5 = 4,
  // which the callback sees before the target 8 is written. With a curve ending at 1 both would be
  // 8.
  UIExtension::Curve halfWay = kiosa::AnimationCurve::linear(0, 0, 1, 0.5f);
  Vec3 seenByMoveCallback{-1, -1, -1};
  float seenByFadeCallback = -1;
  host.startRoutine(UIExtension::FadeToMove(
      node->transform(), {8, 0, 0}, 0.25f, [&] { seenByMoveCallback = node->transform().localPosition(); }, halfWay));
  host.startRoutine(UIExtension::FadeToAlpha(*group, 0.5f, 0.25f, [&] { seenByFadeCallback = group->alpha(); }));
  Advance(0.5f);
  ExpectVec(seenByMoveCallback, {4, 0, 0});
  ExpectVec(node->transform().localPosition(), {8, 0, 0});
  EXPECT_FLOAT_EQ(seenByFadeCallback, 0.5f);
}

TEST_F(TweenTest, ZeroDurationAppliesOnlyTheEndActionAtTheSecondStep) {
  kiosa::SceneObject* node = Node();
  auto* group = node->addComponent<kiosa::ui::CanvasGroup>();
  int ends = 0;
  Host(node).startRoutine(UIExtension::FadeToAlpha(*group, 0.2f, 0, [&] { ++ends; }));
  // Starting the routine does not touch the alpha; the single step below both writes 0.2 and runs
  // the end action.
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  player.step(kFrame);
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenTest, ScaleStartsFromTheLocalScaleUnderAScaledParent) {
  kiosa::SceneObject* parent = Node("parent");
  parent->transform().setLocalScale({2, 2, 2});
  kiosa::SceneObject* node = Node("child", parent);
  Host(node).startRoutine(UIExtension::FadeToScale(node->transform(), {1, 1, 1}, 0.5f));
  // The child has local scale 1 but world scale 2. The tween ends at 1 either way, so each frame
  // is checked: a start taken from the world scale would show in the first ones.
  for (int i = 0; i < 10; ++i) {
    player.step(kFrame);
    ExpectVec(node->transform().localScale(), {1, 1, 1});
  }
}

TEST_F(TweenTest, ScaleGrowsStraightWithTheLinearEase) {
  kiosa::SceneObject* node = Node();
  node->transform().setLocalScale({0, 0, 0});
  Host(node).startRoutine(UIExtension::FadeToScale(node->transform(), {2, 2, 2}, 1));
  Advance(0.25f);
  ExpectVec(node->transform().localScale(), {0.5f, 0.5f, 0.5f});
}

// The time since the start of the turn and the local angles expected at that moment.
struct EulerCase {
  float seconds;
  Vec3 angles;
};

class EulerTurn : public TweenTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerTurn, TwoPhasesFromNinetyToOneEighty) {
  kiosa::SceneObject* node = Node();
  node->transform().setLocalEulerAngles({0, 90, 0});
  Host(node).startRoutine(UIExtension::FadeToEulerAngles(node->transform(), {0, 180, 0}, 1));
  Advance(GetParam().seconds);
  ExpectVec(node->transform().localEulerAngles(), GetParam().angles, 1e-3f);
}

// Up to half time the angle moves backwards by 45 degrees per second: 90 - 45 * 0.5 = 67.5. After
// that it lies on the straight line from 90 to 180 over the full second, so the next frame is at
// 90 + 90 * 0.5625 = 140.625. The last case adds one frame for the closing step.
INSTANTIATE_TEST_SUITE_P(UIExtension, EulerTurn,
                         ::testing::Values(EulerCase{0.25f, {0, 78.75f, 0}}, EulerCase{0.5f, {0, 67.5f, 0}},
                                           EulerCase{0.5625f, {0, 140.625f, 0}}, EulerCase{0.75f, {0, 157.5f, 0}},
                                           EulerCase{1.0625f, {0, 180, 0}}));

TEST_F(TweenTest, BezierMoveFollowsTheQuadraticCurve) {
  kiosa::SceneObject* node = Node();
  // A vector in the fifth place selects the curved move, with that vector as the control point. At
  // half time the weights 0.25, 0.5 and 0.25 give (5, 5, 0).
  Host(node).startRoutine(UIExtension::FadeToMove(node->transform(), {10, 0, 0}, 1, Vec3{5, 10, 0}));
  Advance(0.5f);
  ExpectVec(node->transform().localPosition(), TVec::Bezier_2({0, 0, 0}, {5, 10, 0}, {10, 0, 0}, 0.5f));
}

TEST_F(TweenTest, WorldMoveWithoutCurvesTurnsAboutTheOrigin) {
  kiosa::SceneObject* node = Node();
  node->transform().setPosition({10, 0, 0});
  Host(node).startRoutine(UIExtension::FadeToMoveByWorldPosition(node->transform(), {0, 20, 0}, 1));
  Advance(0.5f);
  const Vec3 p = node->transform().position();
  // Length and direction are blended separately: halfway between 10 and 20 is 15, at 45 degrees. A
  // straight line would pass through (5, 10, 0), whose length is about 11.2.
  EXPECT_NEAR(p.length(), 15, 1e-3f);
  EXPECT_NEAR(p.x, p.y, 1e-3f) << "half of the right angle";
}

TEST_F(TweenTest, TargetDestroyedMidWayEndsTheRoutineQuietly) {
  // The routines run on a separate node, so they outlive the target and have to notice its end
  // themselves.
  kiosa::SceneObject* runner = Node("runner");
  kiosa::SceneObject* target = Node("target");
  auto* group = target->addComponent<kiosa::ui::CanvasGroup>();
  int ends = 0;
  Host(runner).startRoutine(UIExtension::FadeToAlpha(*group, 0, 0.5f, [&] { ++ends; }));
  Host(runner).startRoutine(UIExtension::FadeToMove(target->transform(), {1, 0, 0}, 0.5f, [&] { ++ends; }));
  Advance(0.125f);
  kiosa::destroy(target);
  Advance(1);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Exceptions(), 0);
  // Both routines have finished rather than waiting on, although neither end action was called.
  EXPECT_EQ(player.routines().count(), 0u);
}

TEST_F(TweenTest, RoutineStopsWithTheNodeThatRunsIt) {
  kiosa::SceneObject* node = Node();
  auto* group = node->addComponent<kiosa::ui::CanvasGroup>();
  Host(node).startRoutine(UIExtension::FadeToAlpha(*group, 0, 0.5f));
  Advance(0.25f);
  node->setActive(false);
  // The fade uses real time and would be complete by now; the alpha stays at 0.5 because its
  // routine stopped with the inactive node.
  Advance(1);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

}  // namespace
}  // namespace Zun::Testing
