// Shortcuts of the pair queries: overlaps() decides some capsule and sphere against box cases
// without the distance search, and timeOfImpact() ends its search early or skips it for a
// sphere whose path stays clear; all must give what the full search gives.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/shape_contact.h"

namespace kiosa::geom {
namespace {

struct OverlapCase {
  const char* name;
  Shape core;  // a capsule or a sphere
  Shape box;
  bool touching;
};

const Shape kGround = Shape::box({0, -0.5f, 0}, Quat::identity(), {20, 0.5f, 20});
const Shape kTurned = Shape::box({0, 0, 0}, Quat::euler({0, 45, 0}), {1, 1, 1});

TEST(Overlaps, AgreesWithTheContactDistance) {
  const OverlapCase cases[] = {
      {"standing on the ground", Shape::capsule({3, 0.3f, 2}, {3, 1.4f, 2}, 0.35f), kGround, true},
      {"just above the ground", Shape::capsule({3, 0.36f, 2}, {3, 1.4f, 2}, 0.35f), kGround, false},
      {"lying across the ground edge", Shape::capsule({19.5f, 0.2f, 0}, {21, 0.2f, 0}, 0.3f), kGround, true},
      {"beside the ground, clear along x", Shape::capsule({20.4f, -0.5f, 0}, {20.4f, 0.5f, 0}, 0.3f), kGround, false},
      {"past a corner, near on every axis", Shape::sphere({20.25f, 0.25f, 20.25f}, 0.4f), kGround, false},
      {"through a turned box", Shape::capsule({-2, 0, 0}, {2, 0, 0}, 0.1f), kTurned, true},
      {"beside a turned box's face", Shape::capsule({0.9f, -2, 0.9f}, {0.9f, 2, 0.9f}, 0.25f), kTurned, false},
      {"at a turned box's face", Shape::capsule({0.8f, -2, 0.8f}, {0.8f, 2, 0.8f}, 0.25f), kTurned, true},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(contact(c.core, c.box).distance <= 0, c.touching);
    EXPECT_EQ(overlaps(c.core, c.box), c.touching);
    EXPECT_EQ(overlaps(c.box, c.core), c.touching);
  }
}

TEST(Overlaps, DecidesTheBorderExactly) {
  // Distances that are exact in binary, at the radius and one float step past it in the box's
  // frame (the ground's centre is at y = -0.5): a touch at exactly the radius counts, one step
  // farther does not, whichever end of a capsule is nearer.
  const float justOver = std::nextafter(0.875f, 1.0f) - 0.5f;
  const float justAbove = std::nextafter(0.5f, 1.0f) - 0.5f;
  const float justUnder = std::nextafter(1.25f, 0.0f);
  const OverlapCase cases[] = {
      {"lower end at the radius", Shape::capsule({3, 0.375f, 2}, {3, 1.5f, 2}, 0.375f), kGround, true},
      {"upper end at the radius", Shape::capsule({3, 1.5f, 2}, {3, 0.375f, 2}, 0.375f), kGround, true},
      {"lower end a step past", Shape::capsule({3, justOver, 2}, {3, 1.5f, 2}, 0.375f), kGround, false},
      {"upper end a step past", Shape::capsule({3, 1.5f, 2}, {3, justOver, 2}, 0.375f), kGround, false},
      {"sphere at the radius", Shape::sphere({-4, 0.375f, 7}, 0.375f), kGround, true},
      {"sphere a step past", Shape::sphere({-4, justOver, 7}, 0.375f), kGround, false},
      {"sphere at an edge, at the radius", Shape::sphere({20.75f, 1, 0}, 1.25f), kGround, true},
      {"sphere at an edge, a step short", Shape::sphere({20.75f, 1, 0}, justUnder), kGround, false},
      {"end inside the box", Shape::capsule({0, -0.25f, 0}, {0, 3, 0}, 0.125f), kGround, true},
      {"centre inside the box", Shape::sphere({5, -0.5f, 5}, 0), kGround, true},
      {"bare segment on the face", Shape::capsule({0, 0, 0}, {0, 1, 0}, 0), kGround, true},
      {"bare segment a step above", Shape::capsule({0, justAbove, 0}, {0, 1, 0}, 0), kGround, false},
      {"ends beyond the box, middle at the radius", Shape::capsule({-30, 0.25f, 0}, {30, 0.25f, 0}, 0.25f), kGround,
       true},
      {"ends beyond the box, middle a step past", Shape::capsule({-30, 0.25f, 0}, {30, 0.25f, 0}, std::nextafter(0.25f, 0.0f)),
       kGround, false},
      {"end on a turned box's top, at the radius", Shape::capsule({0, 1.5f, 0}, {0, 3, 0}, 0.5f), kTurned, true},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overlaps(c.core, c.box), c.touching);
    EXPECT_EQ(overlaps(c.box, c.core), c.touching);
    EXPECT_EQ(touchesDuringSweep(c.core, {}, c.box), c.touching);
  }
}

TEST(Overlaps, AgreesWithTheDistanceAroundABoxsEdgesAndCorners) {
  // Capsules in every direction from points around a box's top edge and corner, and spheres:
  // wherever the distance is clearly off zero, overlaps() says the same, whichever end is
  // nearer and whether the box is turned.
  const Shape boxes[] = {Shape::box({0, -0.5f, 0}, Quat::identity(), {2, 0.5f, 2}),
                         Shape::box({0, -0.5f, 0}, Quat::euler({0, 30, 0}), {2, 0.5f, 2})};
  const Vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 1}, {-1, 0.5f, 0.25f}};
  int decided = 0;
  for (const Shape& box : boxes)
    for (float x = 1.25f; x <= 2.75f; x += 0.25f)
      for (float y = -0.75f; y <= 0.75f; y += 0.25f)
        for (float z = 1.25f; z <= 2.75f; z += 0.5f)
          for (const Vec3& d : directions)
            for (const float length : {0.0f, 0.5f, 2.0f}) {
              const Vec3 end{x, y, z};
              const Shape core = length == 0 ? Shape::sphere(end, 0.3f)
                                             : Shape::capsule(end, end + d.normalized() * length, 0.3f);
              const float distance = contact(core, box).distance;
              if (std::fabs(distance) < 1e-3f) continue;
              SCOPED_TRACE(testing::Message() << "end " << x << " " << y << " " << z << " length " << length);
              EXPECT_EQ(overlaps(core, box), distance < 0);
              EXPECT_EQ(overlaps(box, core), distance < 0);
              ++decided;
            }
  EXPECT_GT(decided, 3000);
}

struct SweepCase {
  const char* name;
  float offset;  // of the moving sphere's path from the other's centre
  std::optional<float> firstTouch;
};

TEST(TimeOfImpact, NearMissesAndGrazesAcrossAWholeStep) {
  // A sphere of radius 0.1 moves from x = -3 to x = 3 past one of radius 0.5 at the origin.
  const auto grazeAt = [](float offset) { return (3 - std::sqrt(0.36f - offset * offset)) / 6; };
  const SweepCase cases[] = {
      {"head on", 0, grazeAt(0)},
      {"off centre", 0.5f, grazeAt(0.5f)},
      {"grazing", 0.599f, grazeAt(0.599f)},
      {"just clear", 0.601f, std::nullopt},
      {"well clear", 2, std::nullopt},
  };
  const Shape still = Shape::sphere({0, 0, 0}, 0.5f);
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> t = timeOfImpact(Shape::sphere({3, c.offset, 0}, 0.1f), {6, 0, 0}, still);
    ASSERT_EQ(t.has_value(), c.firstTouch.has_value());
    if (t) {
      EXPECT_NEAR(*t, *c.firstTouch, 1e-4f);
    }
  }
}

TEST(TimeOfImpact, ABulletPastACapsuleHitsOnlyWhatItsPathTouches) {
  // A sphere of radius 0.1 moves from z = -3 to z = 3 past a standing capsule of radius 0.35, as
  // the moving shape and as the still one (the capsule then moves the other way).
  const Shape capsule = Shape::capsule({0, 0.35f, 0}, {0, 1.45f, 0}, 0.35f);
  const struct {
    const char* name;
    float offset;
    bool hits;
  } cases[] = {{"through the middle", 0, true}, {"grazing", 0.449f, true}, {"just clear", 0.451f, false},
               {"well clear", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Shape bullet = Shape::sphere({c.offset, 0.9f, 3}, 0.1f);
    const std::optional<float> moving = timeOfImpact(bullet, {0, 0, 6}, capsule);
    const std::optional<float> still = timeOfImpact(capsule, {0, 0, -6}, bullet);
    ASSERT_EQ(moving.has_value(), c.hits);
    ASSERT_EQ(still.has_value(), c.hits);
    EXPECT_EQ(touchesDuringSweep(bullet, {0, 0, 6}, capsule), c.hits);
    EXPECT_EQ(touchesDuringSweep(capsule, {0, 0, -6}, bullet), c.hits);
    if (c.hits) {
      EXPECT_NEAR(*moving, *still, 1e-4f);
      EXPECT_NEAR(*moving, (3 - std::sqrt(0.2025f - c.offset * c.offset)) / 6, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace kiosa::geom
