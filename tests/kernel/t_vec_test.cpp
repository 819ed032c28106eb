#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_fixture.h"
#include "kernel/utils/t_vec.h"

namespace Zun {
namespace {

/// The kernel's registry and log capture, for the operations that log.
class TVecTest : public Testing::KernelTest {
 protected:
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.message);
    return out;
  }
};

using kiosa::Vec2;
using kiosa::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TVec, RotateRoundTurnsAboutTheCentre) {
  // A quarter turn about +z through (1, 0, 0) takes (2, 0, 0) to (1, 1, 0).
  ExpectNear(TVec::RotateRound({2, 0, 0}, {1, 0, 0}, {0, 0, 5}, 90), {1, 1, 0});
  ExpectNear(TVec::RotateRound({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 180), {0, 0, -1});
  // A zero axis turns nothing.
  ExpectNear(TVec::RotateRound({3, 4, 5}, {0, 0, 0}, {0, 0, 0}, 90), {3, 4, 5});
}

TEST(TVec, BezierEndPointsAndExtrapolation) {
  const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 1}, p3{4, 0, 2};
  ExpectNear(TVec::Bezier_2(p0, p1, p2, 0), p0);
  ExpectNear(TVec::Bezier_2(p0, p1, p2, 1), p2);
  ExpectNear(TVec::Bezier_2(p0, p1, p2, 0.5f), {1.25f, 1.5f, 0.25f});
  ExpectNear(TVec::Bezier_3(p0, p1, p2, p3, 0), p0);
  ExpectNear(TVec::Bezier_3(p0, p1, p2, p3, 1), p3);
  // Outside [0, 1] the curve goes on: a straight-line control set extrapolates linearly.
  ExpectNear(TVec::Bezier_3({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 2), {6, 0, 0});
}

TEST(TVec, RotationsInThePlane) {
  Vec2 r = TVec::rotateSelf({1, 0}, 3.14159265f / 2);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  // Positive z angles turn clockwise in the x-y plane.
  ExpectNear(TVec::GetDirByRotate({0, 5, 0}, {0, 0, 90}), {5, 0, 0});
  ExpectNear(TVec::GetDirByRotate({0, 0, 1}, {0, 90, 0}), {-1, 0, 0});
  ExpectNear(TVec::GetDirByRotate({0, 1, 0}, {90, 0, 0}), {0, 0, -1});
}

TEST(TVec, ChordAnglesOnACircle) {
  std::vector<float> angles;
  // A chord equal to the radius spans 60 degrees.
  EXPECT_NEAR(TVec::GetCircleAngleByLines({1, 1}, 1, &angles), 120, 1e-3f);
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(angles[0], 60, 1e-3f);
  EXPECT_NEAR(TVec::GetCircleAngleByLines({1}, 1, nullptr), 60, 1e-3f);
}

TEST_F(TVecTest, ChordAngleErrors) {
  std::vector<float> angles;
  EXPECT_EQ(TVec::GetCircleAngleByLines({1, 2, 1}, 1, &angles), 0);
  EXPECT_EQ(angles.size(), 1u);  // the angles measured before the diameter-long chord stay
  EXPECT_EQ(TVec::GetCircleAngleByLines({1, 1, 1, 1, 1, 1, 1}, 1, nullptr), 0);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "[zun.error] zun.TVec.GetCircleAngleByLines:弧线直径小于格子范围，请将半径调大或者格子范围变小",
                "[zun.error] zun.TVec.GetCircleAngleByLines:总度数超过360度了，请将弧线半径调大"}));
}

TEST(TVec, ExCircleWhenTheLargestAngleOutweighsTheRest) {
  EXPECT_TRUE(TVec::IsExCircle({200, 100, 100}));
  EXPECT_TRUE(TVec::IsExCircle({100, 200, 100}));
  EXPECT_FALSE(TVec::IsExCircle({120, 120, 120}));
}

struct RadiusCase {
  std::vector<float> chords;
  float radius;
  float eachAngle;
};

TEST(TVec, CircleRadiusThroughAClosedChainOfChords) {
  const RadiusCase cases[] = {
      {{2, 2, 2}, 2 / std::sqrt(3.0f), 120},
      {{3, 3, 3, 3}, 3 / std::sqrt(2.0f), 90},
      {{1, 1, 1, 1, 1, 1}, 1, 60},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(c.chords.size());
    std::vector<float> angles;
    EXPECT_NEAR(TVec::GetCircleRadiusByLines(c.chords, &angles), c.radius, 1e-3f);
    ASSERT_EQ(angles.size(), c.chords.size());
    for (float a : angles) EXPECT_NEAR(a, c.eachAngle, 0.1f);
  }
}

TEST(TVec, CircleRadiusOfUnequalChordsCloses) {
  std::vector<float> chords{3, 4, 5, 2}, angles;
  float radius = TVec::GetCircleRadiusByLines(chords, &angles);
  ASSERT_GT(radius, 0);
  float sum = 0;
  for (float a : angles) sum += a;
  EXPECT_NEAR(sum, 360, 0.1f);
}

TEST_F(TVecTest, CircleRadiusNeedsThreeChords) {
  EXPECT_EQ(TVec::GetCircleRadiusByLines({2, 2}), 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"[zun.error] zun.TVec.GetCircleRadiusByLines:线段个数小于3个，不能形成圆！！！"});
}

TEST_F(TVecTest, CircleRadiusOfChainsThatCannotClose) {
  EXPECT_EQ(TVec::GetCircleRadiusByLines({1, 1, 100}), 0);
  EXPECT_EQ(TVec::GetCircleRadiusByLines({0, 0, 0}), 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>(
                2, "[zun.error] zun.TVec.GetCircleRadiusByLines: the longest chord is not shorter than the others together"));
}

TEST_F(TVecTest, CircleRadiusStopsAfterItsPassLimit) {
  // An obtuse chain whose centre lies outside it: it settles only after 40 passes.
  const std::vector<float> slow{2.31335425f, 0.737081409f, 2.88137174f};
  EXPECT_EQ(TVec::GetCircleRadiusByLines(slow, nullptr, -1, 0.1f, 10), 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"[zun.error] zun.TVec.GetCircleRadiusByLines: no radius found within 10 passes"});
  lines.clear();
  std::vector<float> angles;
  // The triangle's circumradius is 2.0341; a pass is accepted within 0.1 degree of a full turn.
  EXPECT_NEAR(TVec::GetCircleRadiusByLines(slow, &angles), 2.0341f, 0.02f);
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(angles.size(), 3u);
  EXPECT_GT(angles[2], 180);  // the longest chord's arc passes the far side of the centre
}

}  // namespace
}  // namespace Zun
