#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_curve.h"
#include "tests/engine/core/probe.h"

namespace kiosa {
namespace {

struct Sample {
  float time;
  float value;
};

void expectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.evaluate(s.time), s.value, 1e-5f) << "at " << s.time;
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
  // Flat tangents: the smooth step 3s^2 - 2s^3 between the keys, the end values outside.
  AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  expectSamples(flat, {{-5, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {7, 1}});

  // A leaving slope of 2 bends the first half up.
  AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 0, 0}});
  expectSamples(steep, {{0.5f, 0.75f}});

  // Tangents are slopes per unit of time: over a span of 2 the line of slope 2 is reproduced.
  AnimationCurve line({{0, 0, 2, 2}, {2, 4, 2, 2}});
  expectSamples(line, {{0.5f, 1}, {1, 2}, {1.5f, 3}, {3, 4}});
}

TEST(AnimationCurve, ThreeKeysPickTheirSpan) {
  AnimationCurve curve({{2, 10, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}});  // given out of order
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[0].time, 0);
  expectSamples(curve, {{0.5f, 2.5f}, {1, 5}, {1.5f, 7.5f}, {2.5f, 10}});
}

TEST(AnimationCurve, Helpers) {
  const AnimationCurve lin = AnimationCurve::linear(0, 1, 1, 3);
  expectSamples(lin, {{-1, 1}, {0.25f, 1.5f}, {0.5f, 2}, {0.75f, 2.5f}, {2, 3}});
  const AnimationCurve flat = AnimationCurve::constant(0, 1, 4);
  expectSamples(flat, {{-1, 4}, {0.3f, 4}, {9, 4}});
  const AnimationCurve s = AnimationCurve::easeInOut(0, 0, 1, 1);
  expectSamples(s, {{0.25f, 0.15625f}, {0.5f, 0.5f}});
  // A zero-length span gives a single key instead of a division by zero.
  EXPECT_EQ(AnimationCurve::linear(1, 0, 1, 5).evaluate(1), 5);
}

TEST(AnimationCurve, EdgeCases) {
  EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{3, 7, 0, 0}}).evaluate(-1), 7);
  // An infinite tangent steps: the left value holds until the next key.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 2, 0, 0}});
  expectSamples(step, {{0.99f, 1}, {1, 2}});
  EXPECT_EQ(step.evaluate(std::nanf("")), 1);
}

TEST(AnimationCurve, AddAndRemoveKeys) {
  test::LogCapture log;
  AnimationCurve curve;
  EXPECT_EQ(curve.addKey(1, 10), 0);
  EXPECT_EQ(curve.addKey(0, 0), 0);
  EXPECT_EQ(curve.addKey(1, 20), 1);  // same time: replaced
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.evaluate(5), 20);
  EXPECT_EQ(curve.addKey(std::nanf(""), 1), -1);
  curve.removeKey(7);
  EXPECT_EQ(log.count(LogType::Warning), 2);
  curve.removeKey(0);
  EXPECT_EQ(curve.evaluate(-3), 20);
}

}  // namespace
}  // namespace kiosa
