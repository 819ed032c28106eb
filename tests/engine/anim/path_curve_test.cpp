#include <gtest/gtest.h>

#include "engine/anim/path_curve.h"

namespace kiosa {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PathCurve, LinearIsWalkedByDistance) {
  // Segments of 10 and 30: a quarter of the length is the first corner.
  const PathCurve path({{0, 0, 0}, {10, 0, 0}, {10, 0, 30}}, PathMode::Linear);
  EXPECT_FLOAT_EQ(path.length(), 40);
  expectNear(path.pointAt(0), {0, 0, 0});
  expectNear(path.pointAt(0.125f), {5, 0, 0});
  expectNear(path.pointAt(0.25f), {10, 0, 0});
  expectNear(path.pointAt(0.625f), {10, 0, 15});
  expectNear(path.pointAt(1), {10, 0, 30});
  expectNear(path.pointAt(3), {10, 0, 30});
  expectNear(path.directionAt(0.1f), {1, 0, 0});
  expectNear(path.directionAt(0.9f), {0, 0, 1});
}

TEST(PathCurve, CatmullRomPassesThroughEveryPoint) {
  const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  const PathCurve path(points, PathMode::CatmullRom);
  for (const Vec3& p : points) {
    float best = 1e9f;
    for (int i = 0; i <= 4000; ++i) best = std::min(best, Vec3::distance(path.pointAt(i / 4000.0f), p));
    EXPECT_LT(best, 0.02f);
  }
  // Rounder than the straight path, and still even: equal steps of fraction, about equal steps of way.
  EXPECT_GT(path.length(), 29.0f);
  const float first = Vec3::distance(path.pointAt(0.1f), path.pointAt(0.2f));
  const float later = Vec3::distance(path.pointAt(0.5f), path.pointAt(0.6f));
  EXPECT_NEAR(first, later, 0.05f);
}

TEST(PathCurve, DegeneratePaths) {
  const PathCurve none({}, PathMode::CatmullRom);
  EXPECT_EQ(none.length(), 0);
  expectNear(none.pointAt(0.5f), {0, 0, 0});
  const PathCurve one({{1, 2, 3}, {1, 2, 3}}, PathMode::CatmullRom);  // duplicates merge
  EXPECT_EQ(one.points().size(), 1u);
  expectNear(one.pointAt(0.7f), {1, 2, 3});
  expectNear(one.directionAt(0.7f), {0, 0, 0});
  // Two points: the spline is the straight line.
  const PathCurve two({{0, 0, 0}, {0, 4, 0}}, PathMode::CatmullRom);
  expectNear(two.pointAt(0.25f), {0, 1, 0}, 1e-3f);
}

}  // namespace
}  // namespace kiosa
