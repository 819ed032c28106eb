// Pair queries on world shapes: signed distance with normal, and the time of first touch.

#include <gtest/gtest.h>

#include "engine/physics/shape_contact.h"

namespace kiosa::geom {
namespace {

// Two table-driven suites hold contact() and timeOfImpact() to values that can be worked out by
// hand, within 1e-4. Each table row becomes a test of its own, so a new pair or motion needs only
// a new row. PairDistance asks for each pair in both orders, TimeOfImpact in one order with a
// moving and a fixed shape. The tests share no changing state: shapes are built in the tables and
// read through GetParam().
const Quat kNone = Quat::identity();

struct DistanceCase {
  // Becomes part of the generated test's name, so it must be unique within its table and use only
  // letters, digits or underscores.
  const char* name;
  Shape a, b;
  // Gap between the surfaces, negative when they overlap: spheres of radius 1 with centres 1.5
  // apart give 1.5 - 2 = -0.5.
  float distance;
  Vec3 normal;  // from b toward a
};

class PairDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PairDistance, SignedDistanceAndNormal) {
  const DistanceCase& c = GetParam();
  Contact k = contact(c.a, c.b);
  EXPECT_NEAR(k.distance, c.distance, 1e-4f);
  EXPECT_NEAR(k.normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(k.normal.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(k.normal.z, c.normal.z, 1e-4f);
  // Swapping the shapes flips the normal and keeps the distance.
  Contact swapped = contact(c.b, c.a);
  EXPECT_NEAR(swapped.distance, c.distance, 1e-4f);
  // All rows expect (0, 1, 0), so y is where the flip shows; x and z are zero either way.
  EXPECT_NEAR(swapped.normal.y, -c.normal.y, 1e-4f);
}

// In sphereSunkInBox the centre is 0.25 below the top face, so the depth is that plus the radius:
// -(0.25 + 0.5) = -0.75. In tiltedBoxOverPlane the lowest edge hangs sqrt(2) below the centre at
// height 2.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairDistance,
    ::testing::Values(
        DistanceCase{"spheres", Shape::sphere({0, 3, 0}, 1), Shape::sphere({0, 0, 0}, 1), 1, {0, 1, 0}},
        DistanceCase{"spheresOverlapping", Shape::sphere({0, 1.5f, 0}, 1), Shape::sphere({0, 0, 0}, 1), -0.5f, {0, 1, 0}},
        DistanceCase{"capsuleAboveSphere", Shape::capsule({-2, 2, 0}, {2, 2, 0}, 0.5f), Shape::sphere({1, 0, 0}, 0.5f), 1,
                     {0, 1, 0}},
        DistanceCase{"crossedCapsules", Shape::capsule({0, 1, -1}, {0, 1, 1}, 0.25f),
                     Shape::capsule({-1, 0, 0}, {1, 0, 0}, 0.25f), 0.5f, {0, 1, 0}},
        DistanceCase{"sphereOnBox", Shape::sphere({0, 1.5f, 0}, 0.5f), Shape::box({0, 0, 0}, kNone, {1, 0.5f, 1}), 0.5f,
                     {0, 1, 0}},
        DistanceCase{"sphereSunkInBox", Shape::sphere({0, 0.25f, 0}, 0.5f), Shape::box({0, 0, 0}, kNone, {1, 0.5f, 1}),
                     -0.75f, {0, 1, 0}},
        DistanceCase{"lyingCapsuleOnBox", Shape::capsule({-1, 0.8f, 0}, {1, 0.8f, 0}, 0.2f),
                     Shape::box({0, 0, 0}, kNone, {3, 0.5f, 3}), 0.1f, {0, 1, 0}},
        DistanceCase{"standingCapsuleOnBox", Shape::capsule({0, 1, 0}, {0, 3, 0}, 0.25f),
                     Shape::box({0, 0, 0}, kNone, {3, 0.5f, 3}), 0.25f, {0, 1, 0}},
        DistanceCase{"boxOnBox", Shape::box({0.3f, 2, 0}, kNone, {0.5f, 0.5f, 0.5f}),
                     Shape::box({0, 0, 0}, kNone, {1, 1, 1}), 0.5f, {0, 1, 0}},
        DistanceCase{"boxesOverlapping", Shape::box({0, 1.25f, 0}, Quat::euler({0, 30, 0}), {0.5f, 0.5f, 0.5f}),
                     Shape::box({0, 0, 0}, kNone, {1, 1, 1}), -0.25f, {0, 1, 0}},
        DistanceCase{"capsuleOverPlane", Shape::capsule({0, 1, 0}, {0, 2, 0}, 0.5f), Shape::plane({0, 0, 0}, {0, 1, 0}),
                     0.5f, {0, 1, 0}},
        DistanceCase{"tiltedBoxOverPlane", Shape::box({0, 2, 0}, Quat::euler({0, 0, 45}), {1, 1, 1}),
                     Shape::plane({0, 0, 0}, {0, 1, 0}), 2 - std::sqrt(2.0f), {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SweepCase {
  const char* name;
  Shape moving;  // where it ends
  // Motion that leads up to the end pose, so the start is the moving shape's place minus this.
  Vec3 sweep;
  Shape fixed;
  // Fraction of the sweep covered at first touch, empty when the shapes never meet. startsTouching
  // overlaps from its start at z = 0.4 and gives 0; restingNoMotion touches the plane with a zero
  // sweep and gives 1.
  std::optional<float> firstTouch;
};

class TimeOfImpact : public ::testing::TestWithParam<SweepCase> {};

TEST_P(TimeOfImpact, FirstTouchAlongTheMotion) {
  const SweepCase& c = GetParam();
  auto t = timeOfImpact(c.moving, c.sweep, c.fixed);
  // Fatal on a mismatch, so below a value in t guarantees one in firstTouch to dereference.
  ASSERT_EQ(t.has_value(), c.firstTouch.has_value());
  if (t) {
    EXPECT_NEAR(*t, *c.firstTouch, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Motions, TimeOfImpact,
    ::testing::Values(
        // From z = -1 to z = 1 through a sphere of 0.35: touches at z = -0.43, fraction 0.285.
        SweepCase{"throughSphere", Shape::sphere({0, 0, 1}, 0.08f), {0, 0, 2}, Shape::sphere({0, 0, 0}, 0.35f), 0.285f},
        SweepCase{"passingBeside", Shape::sphere({0.5f, 0, 1}, 0.08f), {0, 0, 2}, Shape::sphere({0, 0, 0}, 0.35f),
                  std::nullopt},
        // From z = -0.5 to 0.5; the front reaches the face at z = 0.5 when the centre is at 0.4.
        SweepCase{"intoBoxFace", Shape::sphere({0, 0, 0.5f}, 0.1f), {0, 0, 1}, Shape::box({0, 0, 1}, kNone, {1, 1, 0.5f}),
                  0.9f},
        SweepCase{"startsTouching", Shape::sphere({0, 0, 0.5f}, 0.5f), {0, 0, 0.1f}, Shape::sphere({0, 0, 0}, 0.5f), 0.0f},
        SweepCase{"restingNoMotion", Shape::sphere({0, 1, 0}, 1), {}, Shape::plane({0, 0, 0}, {0, 1, 0}), 1.0f},
        // From z = -0.4 to 0.4 at 0.42 beside the axis: touches at z = -sqrt(0.43^2 - 0.42^2).
        SweepCase{"capsuleGrazingCapsule", Shape::capsule({0.42f, -0.5f, 0.4f}, {0.42f, 0.5f, 0.4f}, 0.08f), {0, 0, 0.8f},
                  Shape::capsule({0, -0.55f, 0}, {0, 0.55f, 0}, 0.35f),
                  (0.4f - std::sqrt(0.43f * 0.43f - 0.42f * 0.42f)) / 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiosa::geom
