/*
 * Checks the TEase curves against values worked out by hand. One table of curves drives two tests:
 * the first samples each entry between 0 and 1, the second reuses such unit samples to show that
 * other start and end values only shift and scale them. The remaining tests cover what the table
 * cannot show: direct calls against dispatch by type, times outside 0 to 1, angle wrapping, and
 * the punch and parabola helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel/utils/t_ease.h"

namespace Zun {
namespace {

using E = TEase::EaseType;

struct CurvePoints {
  E type;
  const char* name;
  float at0, atHalf, at1;  // from start 0 to end 1
};

// The values at 0, 0.5 and 1 follow from each curve's formula by hand.
const CurvePoints kCurves[] = {
    {E::linear, "linear", 0, 0.5f, 1},
    {E::clerp, "clerp", 0, 0.5f, 1},
    {E::spring, "spring", 0, 1.0510158f, 1},
    {E::easeInQuad, "easeInQuad", 0, 0.25f, 1},
    {E::easeOutQuad, "easeOutQuad", 0, 0.75f, 1},
    {E::easeInOutQuad, "easeInOutQuad", 0, 0.5f, 1},
    {E::easeInCubic, "easeInCubic", 0, 0.125f, 1},
    {E::easeOutCubic, "easeOutCubic", 0, 0.875f, 1},
    {E::easeInOutCubic, "easeInOutCubic", 0, 0.5f, 1},
    {E::easeInQuart, "easeInQuart", 0, 0.0625f, 1},
    {E::easeOutQuart, "easeOutQuart", 0, 0.9375f, 1},
    {E::easeInOutQuart, "easeInOutQuart", 0, 0.5f, 1},
    {E::easeInQuint, "easeInQuint", 0, 0.03125f, 1},
    {E::easeOutQuint, "easeOutQuint", 0, 0.96875f, 1},
    {E::easeInOutQuint, "easeInOutQuint", 0, 0.5f, 1},
    {E::easeInSine, "easeInSine", 0, 0.29289322f, 1},
    {E::easeOutSine, "easeOutSine", 0, 0.70710678f, 1},
    {E::easeInOutSine, "easeInOutSine", 0, 0.5f, 1},
    // No end-point cases: 2^-10 off at both ends (half of it for the in-out form).
    {E::easeInExpo, "easeInExpo", 0.0009765625f, 0.03125f, 1},
    {E::easeOutExpo, "easeOutExpo", 0, 0.96875f, 1 - 0.0009765625f},
    {E::easeInOutExpo, "easeInOutExpo", 0.00048828125f, 0.5f, 1 - 0.00048828125f},
    {E::easeInCirc, "easeInCirc", 0, 0.13397460f, 1},
    {E::easeOutCirc, "easeOutCirc", 0, 0.86602540f, 1},
    {E::easeInOutCirc, "easeInOutCirc", 0, 0.5f, 1},
    {E::easeInBounce, "easeInBounce", 0, 0.234375f, 1},
    {E::easeOutBounce, "easeOutBounce", 0, 0.765625f, 1},
    {E::easeInOutBounce, "easeInOutBounce", 0, 0.5f, 1},
    {E::easeInBack, "easeInBack", 0, -0.0876975f, 1},
    {E::easeOutBack, "easeOutBack", 0, 1.0876975f, 1},
    {E::easeInOutBack, "easeInOutBack", 0, 0.5f, 1},
    {E::easeInElastic, "easeInElastic", 0, -0.015625f, 1},
    {E::easeOutElastic, "easeOutElastic", 0, 1.015625f, 1},
    {E::easeInOutElastic, "easeInOutElastic", 0, 0.5f, 1},
};

TEST(TEase, EveryCurveAtStartMiddleAndEnd) {
  // Pins the table size, because a row dropped by mistake would otherwise leave its curve untested
  // without any failure.
  ASSERT_EQ(std::size(kCurves), 33u);
  for (const CurvePoints& c : kCurves) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(TEase::DoEaseMotion(0, 1, 0, c.type), c.at0, 1e-6f);
    EXPECT_NEAR(TEase::DoEaseMotion(0, 1, 0.5f, c.type), c.atHalf, 2e-6f);
    EXPECT_NEAR(TEase::DoEaseMotion(0, 1, 1, c.type), c.at1, 1e-6f);
  }
}

TEST(TEase, CurvesScaleFromStartToEnd) {
  for (const CurvePoints& c : kCurves) {
    if (c.type == E::clerp) continue;  // angles: checked on its own
    SCOPED_TRACE(c.name);
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
      // The unit sample is the fraction of the way travelled. For easeInQuad at 0.5 it is 0.25, so
      // 10 to 30 must give 15 and 5 to 1 must give 4.
      float unit = TEase::DoEaseMotion(0, 1, t, c.type);
      EXPECT_NEAR(TEase::DoEaseMotion(10, 30, t, c.type), 10 + 20 * unit, 2e-4f) << "t=" << t;
      // A falling range catches a curve that works only when the end is above the start.
      EXPECT_NEAR(TEase::DoEaseMotion(5, 1, t, c.type), 5 - 4 * unit, 2e-4f) << "t=" << t;
    }
  }
}

TEST(TEase, NamedCurvesMatchDoEaseMotion) {
  using Curve = float (*)(float, float, float);
  const std::pair<E, Curve> named[] = {
      {E::linear, &TEase::linear},           {E::spring, &TEase::spring},
      {E::easeOutBounce, &TEase::easeOutBounce}, {E::easeInOutBack, &TEase::easeInOutBack},
      {E::easeInOutElastic, &TEase::easeInOutElastic}, {E::easeInOutExpo, &TEase::easeInOutExpo},
  };
  // The comparison is exact on purpose: dispatch has to reach the same function with the same
  // arguments, so not even a rounding difference is accepted.
  for (auto [type, curve] : named)
    for (float t : {0.1f, 0.45f, 0.9f}) EXPECT_EQ(curve(2, 7, t), TEase::DoEaseMotion(2, 7, t, type));
}

TEST(TEase, NoneAndUnknownTypesGiveTheEnd) {
  // Linear would give 3 at this time, so 10 shows that a type without a curve jumps straight to
  // the end instead of falling back to linear.
  EXPECT_EQ(TEase::DoEaseMotion(0, 10, 0.3f, E::None), 10);
  EXPECT_EQ(TEase::DoEaseMotion(0, 10, 0.3f, static_cast<E>(34)), 10);
  EXPECT_EQ(TEase::DoEaseMotion(0, 10, 0.3f, static_cast<E>(-1)), 10);
}

TEST(TEase, ClampingAndExtrapolation) {
  EXPECT_EQ(TEase::linear(0, 10, 1.5f), 10);
  EXPECT_EQ(TEase::linear(0, 10, -1), 0);
  // 10 * 2^2 = 40, so the caller has to limit the time if overshoot is unwanted.
  EXPECT_EQ(TEase::easeInQuad(0, 10, 2), 40);  // not clamped
  EXPECT_EQ(TEase::spring(0, 1, -3), TEase::spring(0, 1, 0));
  EXPECT_EQ(TEase::spring(0, 1, 4), TEase::spring(0, 1, 1));
}

TEST(TEase, ClerpTakesTheShorterWayAround) {
  // From 350 to 10 is +20 and not -340, so halfway is 360. The result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(TEase::clerp(350, 10, 0.5f), 360);
  // From 10 to 350 is -20, and half of that leads down to 0.
  EXPECT_FLOAT_EQ(TEase::clerp(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(TEase::clerp(0, 90, 0.5f), 45);
}

TEST(TEase, PunchIsZeroAtBothEnds) {
  EXPECT_EQ(TEase::punch(3, 0), 0);
  // By the formula below, time 1 would still leave about 3 * 2^-10 * 0.866 = 0.0025, so the exact
  // 0 needs an end case of its own.
  EXPECT_EQ(TEase::punch(3, 1), 0);
  // 2^-5 * sin(2*pi*0.5/0.3) = 2^-5 * sin(10.472) = 2^-5 * -0.8660254
  EXPECT_NEAR(TEase::punch(2, 0.5f), 2 * 0.03125f * -0.8660254f, 1e-5f);
}

TEST(TEase, ParabolaRisesByItsHeightAtTheMiddle) {
  // The straight line is at (2, 1, 3) halfway, and the arc adds 4 * 3 * (0.5 - 0.25) = 3 to y
  // alone.
  kiosa::Vec3 mid = TEase::Parabola(kiosa::Vec3{0, 0, 0}, kiosa::Vec3{4, 2, 6}, 3, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 1 + 3);
  EXPECT_FLOAT_EQ(mid.z, 3);
  // Past the end the line stops but the arc goes on down: 4 * (1.5h - 2.25h) = -3h.
  kiosa::Vec2 past = TEase::Parabola(kiosa::Vec2{0, 0}, kiosa::Vec2{4, 2}, 3, 1.5f);
  EXPECT_FLOAT_EQ(past.x, 4);
  EXPECT_FLOAT_EQ(past.y, 2 - 9);
}

}  // namespace
}  // namespace Zun
