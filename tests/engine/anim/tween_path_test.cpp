// Path tweens: a node walking from where it stands through waypoints.

#include "tests/engine/anim/tween_fixture.h"

namespace kiosa::test {
namespace {

using PathTween = TweenTest;

// Here fraction is a share of the tween's whole duration, so the table stays readable if the
// duration changes; the test multiplies by 2 s to get times.
struct At {
  float fraction;
  Vec3 position;
};

// From (0,0,0) through (4,0,0) and (4,0,12): 16 units over 2 s.
const std::vector<Vec3> kWaypoints{{4, 0, 0}, {4, 0, 12}};

TEST_F(PathTween, PositionsAtFractionsOfTheDuration) {
  SceneObject* walker = node("walker");
  bool arrived = false;
  tweens.path(tf(walker), kWaypoints, 2).onComplete([&] { arrived = true; });
  const At table[] = {
      {0.125f, {2, 0, 0}}, {0.25f, {4, 0, 0}}, {0.5f, {4, 0, 4}}, {0.75f, {4, 0, 8}}, {1, {4, 0, 12}}};
  float now = 0;
  for (const At& at : table) {
    // Since advance takes a step and not a point in time, each row passes the difference from the
    // row before. Row two is at 0.5 s, reached by stepping 0.25 s after the first row's 0.25 s. At
    // 8 units/s the first row is 2 units along the first leg.
    advance(at.fraction * 2 - now);
    now = at.fraction * 2;
    SCOPED_TRACE(at.fraction);
    expectVec(tf(walker).localPosition(), at.position);
  }
  EXPECT_TRUE(arrived);
}

TEST_F(PathTween, BySpeedAndFacingTheWay) {
  SceneObject* walker = node("walker");
  PathOptions options;
  options.orientToPath = true;
  tweens.path(tf(walker), kWaypoints, 8, options).setSpeedBased();  // 8 units/s: 2 s
  advance(0.25f);
  expectVec(tf(walker).localPosition(), {2, 0, 0});
  expectVec(tf(walker).forward(), {1, 0, 0});
  // One second in total covers 8 units: the 4 of the first leg, then 4 up the second. The facing
  // must therefore have switched from +x to +z at the corner.
  advance(0.75f);
  expectVec(tf(walker).localPosition(), {4, 0, 4});
  expectVec(tf(walker).forward(), {0, 0, 1});
  advance(1);
  expectVec(tf(walker).localPosition(), {4, 0, 12});
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(PathTween, WorldSpaceUnderAMovedParent) {
  SceneObject* spawn = node("create_pos");
  tf(spawn).setLocalPosition({10, 0, 0});
  SceneObject* enemy = SceneObject::create("enemy", spawn);
  PathOptions options;
  options.space = PathSpace::World;
  tweens.path(tf(enemy), {{10, 0, 12}, {10, 0, 3}}, 21, options);  // 12 + 9 units over 21 s
  // At 1 unit/s the first 12 s reach z 12 and the other 4 s come back to z 8. The parent's x of 10
  // shows only in the world position, so the local x stays 0.
  advance(16);
  expectVec(tf(enemy).position(), {10, 0, 8}, 1e-3f);
  expectVec(tf(enemy).localPosition(), {0, 0, 8}, 1e-3f);
}

TEST_F(PathTween, CatmullRomGoesThroughTheWaypointsSmoothly) {
  SceneObject* walker = node("walker");
  PathOptions options;
  options.mode = PathMode::CatmullRom;
  options.orientToPath = true;
  tweens.path(tf(walker), {{4, 0, 4}, {8, 0, 0}}, 1, options);
  float nearest = 1e9f, highestZ = 0;
  // Sixteen frames of kFrame make up exactly the 1 s duration, so the last check sees the end of
  // the path.
  for (int i = 0; i < 16; ++i) {
    player.step(kFrame);
    nearest = std::min(nearest, Vec3::distance(tf(walker).localPosition(), {4, 0, 4}));
    highestZ = std::max(highestZ, tf(walker).localPosition().z);
  }
  EXPECT_LT(nearest, 0.4f);  // a frame's step from the middle waypoint at most
  EXPECT_NEAR(highestZ, 4, 0.1f);
  expectVec(tf(walker).localPosition(), {8, 0, 0});
}

TEST_F(PathTween, YoyoWalksBackFacingBack) {
  SceneObject* walker = node("walker");
  PathOptions options;
  options.orientToPath = true;
  tweens.path(tf(walker), {{0, 0, 8}}, 1, options).setLoops(2, LoopType::Yoyo);
  // Half a second into the return loop the walker is midway home, at z 4, and the facing follows
  // the travel direction, not the path's original one.
  advance(1.5f);
  expectVec(tf(walker).localPosition(), {0, 0, 4});
  expectVec(tf(walker).forward(), {0, 0, -1});
  advance(0.5f);
  expectVec(tf(walker).localPosition(), {0, 0, 0});
}

TEST_F(PathTween, NoWaypointsIsReportedAndStaysPut) {
  LogCapture log;
  SceneObject* walker = node("walker");
  tf(walker).setLocalPosition({1, 2, 3});
  tweens.path(tf(walker), {}, 1).onComplete(record("done"));
  advance(1);
  expectVec(tf(walker).localPosition(), {1, 2, 3});
  // An empty path still completes, so code waiting on onComplete is not left hanging; the one
  // warning carries the object's name to trace the caller.
  EXPECT_EQ(journal, (Journal{"done"}));
  ASSERT_EQ(log.count(LogType::Warning), 1);
  EXPECT_NE(log.records[0].message.find("'walker'"), std::string::npos);
}

}  // namespace
}  // namespace kiosa::test
