/*
 * Sets Euler angles on a transform and reads them back, checking that each axis comes out as the
 * equivalent angle from 0 up to 360 degrees.
 */
#include <gtest/gtest.h>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa::test {
namespace {

struct EulerCase {
  Vec3 set;
  Vec3 read;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {
 protected:
  Player player;
};

TEST_P(EulerReadBack, IsBroughtIntoZeroTo360) {
  Transform& t = SceneObject::create("n")->transform();
  t.setLocalEulerAngles(GetParam().set);
  const Vec3 local = t.localEulerAngles();
  EXPECT_NEAR(local.x, GetParam().read.x, 1e-3f);
  EXPECT_NEAR(local.y, GetParam().read.y, 1e-3f);
  EXPECT_NEAR(local.z, GetParam().read.z, 1e-3f);
}

// Whole turns are added or removed: -1170 plus four turns is 270, and 450 less one is 90. Full
// turns read 0, not 360.
INSTANTIATE_TEST_SUITE_P(Table, EulerReadBack,
                         ::testing::Values(EulerCase{{0, 0, -90}, {0, 0, 270}}, EulerCase{{0, 450, 0}, {0, 90, 0}},
                                           EulerCase{{-360, 720, 360}, {0, 0, 0}},
                                           EulerCase{{30, -1170, 45}, {30, 270, 45}},
                                           EulerCase{{0, 0, -0.5f}, {0, 0, 359.5f}}));

}  // namespace
}  // namespace kiosa::test
