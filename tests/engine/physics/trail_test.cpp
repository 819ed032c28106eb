// Trails: points taken as the object moves, dropped when older than the trail's time.

#include "engine/anim/trail_renderer.h"

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

constexpr float kFrame = 0.125f;

struct TrailCase {
  const char* name;
  float time;
  float minDistance;
  float stepPerFrame;
  int frames;
  int points;       // kept after the frames
  float oldestX;
};

class TrailPoints : public PhysicsTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailPoints, FollowTheObjectAndExpire) {
  const TrailCase& c = GetParam();
  SceneObject* bullet = object("bullet", {0, 0, 0});
  auto* trail = bullet->addComponent<TrailRenderer>();
  trail->setTime(c.time);
  trail->setMinVertexDistance(c.minDistance);
  for (int i = 0; i < c.frames; ++i) {
    player.step(kFrame);
    bullet->transform().translate({c.stepPerFrame, 0, 0});
  }
  ASSERT_EQ(trail->positionCount(), c.points);
  EXPECT_FLOAT_EQ(trail->position(0).x, c.oldestX);
  const double now = player.time().time;
  for (const TrailPoint& p : trail->points()) EXPECT_LE(now - p.time, c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrailPoints,
    ::testing::Values(
        // One point per frame; a point lives 0.5 s, so the last five frames' points stay.
        TrailCase{"everyFrame", 0.5f, 0.1f, 1, 20, 5, 15},
        TrailCase{"longTrail", 10, 0.1f, 1, 20, 20, 0},
        // Too short a move for a point: only every second frame adds one.
        TrailCase{"minimumDistance", 1.0f, 0.1f, 0.0625f, 20, 4, 0.75f},
        // A still object keeps one point, renewed as it expires.
        TrailCase{"standingStill", 0.5f, 0.1f, 0, 20, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ClearedTrailStartsAgainFromTheNewPlace) {
  SceneObject* bullet = object("bullet", {0, 0, 0});
  auto* trail = bullet->addComponent<TrailRenderer>();
  for (int i = 0; i < 5; ++i) {
    player.step(kFrame);
    bullet->transform().translate({1, 0, 0});
  }
  EXPECT_EQ(trail->positionCount(), 5);
  bullet->transform().setPosition({0, 0, 100});
  trail->clear();
  EXPECT_EQ(trail->positionCount(), 0);
  player.step(kFrame);
  ASSERT_EQ(trail->positionCount(), 1);
  EXPECT_EQ(trail->position(0), (Vec3{0, 0, 100}));
}

TEST_F(PhysicsTest, TrailThatStopsEmittingFadesOut) {
  SceneObject* o = object("o", {0, 0, 0});
  auto* trail = o->addComponent<TrailRenderer>();
  trail->setTime(0.5f);
  for (int i = 0; i < 4; ++i) {
    player.step(kFrame);
    o->transform().translate({1, 0, 0});
  }
  trail->setEmitting(false);
  player.step(kFrame);
  EXPECT_EQ(trail->positionCount(), 4);
  player.run(4, kFrame);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(PhysicsTest, WidthAndColourAlongTheTrail) {
  auto* trail = object("o", {0, 0, 0})->addComponent<TrailRenderer>();
  trail->setWidths(0.2f, 0);
  trail->setColors({1, 1, 0, 1}, {1, 0, 0, 0});
  EXPECT_FLOAT_EQ(trail->widthAt(0), 0.2f);
  EXPECT_FLOAT_EQ(trail->widthAt(0.5f), 0.1f);
  EXPECT_EQ(trail->colorAt(1), (Color{1, 0, 0, 0}));
  EXPECT_EQ(trail->colorAt(2), (Color{1, 0, 0, 0}));
  LogCapture log;
  trail->setTime(0);
  EXPECT_EQ(trail->time(), 5.0f);
  EXPECT_TRUE(log.contains(LogType::Error, "time 0.000000 must be above 0"));
}

}  // namespace
}  // namespace kiosa::test
