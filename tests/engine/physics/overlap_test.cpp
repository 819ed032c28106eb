// overlaps() decides some capsule and sphere against box cases without the distance search; each
// decision must agree with the full contact distance.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kiosa::geom
