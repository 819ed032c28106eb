#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ease.h"

namespace kiosa {
namespace {

struct EaseRow {
  Ease ease;
  float atHalf;
};

// Every curve starts at exactly 0 and ends at exactly 1; the middle column is each curve's value.
const EaseRow kTable[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710678f},  {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.13397460f},  {Ease::OutCirc, 0.86602540f},  {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
    {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
};

TEST(Ease, TableAtStartMiddleAndEnd) {
  static_assert(std::size(kTable) == static_cast<size_t>(Ease::Count), "every curve has a row");
  for (const EaseRow& row : kTable) {
    SCOPED_TRACE(std::string(easeName(row.ease)));
    EXPECT_EQ(evaluateEase(row.ease, 0), 0.0f);
    EXPECT_NEAR(evaluateEase(row.ease, 0.5f), row.atHalf, 1e-6f);
    EXPECT_EQ(evaluateEase(row.ease, 1), 1.0f);
  }
}

TEST(Ease, CurvesJoinTheirEndsWithoutJumps) {
  // A wrong sign or a swapped half shows up as a jump next to an end or at the middle
  // (steps of 1e-6: Circ is steep there).
  for (const EaseRow& row : kTable) {
    SCOPED_TRACE(std::string(easeName(row.ease)));
    EXPECT_NEAR(evaluateEase(row.ease, 1e-6f), 0.0f, 2e-3f);
    EXPECT_NEAR(evaluateEase(row.ease, 1 - 1e-6f), 1.0f, 2e-3f);
    EXPECT_NEAR(evaluateEase(row.ease, 0.5f - 1e-6f), evaluateEase(row.ease, 0.5f + 1e-6f), 3e-3f);
  }
}

TEST(Ease, OutsideTheRangeAndNaNClamp) {
  EXPECT_EQ(evaluateEase(Ease::InQuad, 2), 1.0f);
  EXPECT_EQ(evaluateEase(Ease::OutBack, -1), 0.0f);
  EXPECT_EQ(evaluateEase(Ease::Linear, std::nanf("")), 0.0f);
}

TEST(Ease, NamesRoundTrip) {
  for (const EaseRow& row : kTable) EXPECT_EQ(easeFromName(easeName(row.ease)), row.ease);
  EXPECT_EQ(easeName(Ease::InOutQuint), "InOutQuint");
  EXPECT_FALSE(easeFromName("easeInOutQuint").has_value());
}

}  // namespace
}  // namespace kiosa
