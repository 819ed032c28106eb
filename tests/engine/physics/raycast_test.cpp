// Ray casts: nearest hit, every hit in order, masks, triggers, distances, and what a hit holds.

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

// Keeps the order of the hits, so comparing two lists checks their sorting as well.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->name());
  return out;
}

// Along +z from the origin: a sphere at 5 (Default), a box at 10 (layer "enemy"), a trigger
// capsule at 15 (Default), a sphere at 20 on "Ignore Raycast", a disabled box at 25.
class RayScene : public PhysicsTest {
 protected:
  // Each object differs in one respect that can keep a ray from reporting it: its layer, being a
  // trigger or being disabled. The ray meets the near faces at 4.5, 9.5, 14.5 and 19.5.
  void SetUp() override {
    const int enemy = layers().define("enemy");
    sphere(object("sphere", {0, 0, 5}), 0.5f);
    SceneObject* crate = object("box", {0, 0, 10});
    crate->setLayer(enemy);
    box(crate, {1, 1, 1});
    // Gives the box a body that stays in place, so that one hit along the ray has a rigidbody and
    // the sphere's has none.
    body(crate)->setKinematic(true);
    capsule(object("capsule", {0, 0, 15}), 0.5f, 2, true);
    SceneObject* hidden = object("hidden", {0, 0, 20});
    hidden->setLayer(kIgnoreRaycastLayer);
    sphere(hidden, 0.5f);
    box(object("disabled", {0, 0, 25}), {1, 1, 1})->setEnabled(false);
  }
  Ray ray{{0, 0, 0}, {0, 0, 1}};
};

struct RayCase {
  const char* name;
  float maxDistance;
  std::vector<std::string> maskLayers;  // empty: the default mask
  QueryTriggers triggers;
  std::vector<std::string> hits;        // nearest first
};

class RaycastCases : public RayScene, public ::testing::WithParamInterface<RayCase> {};

// Asks the same question twice, once for all hits and once for the nearest, so the two queries
// cannot drift apart.
TEST_P(RaycastCases, ReportHitsNearestFirst) {
  const RayCase& c = GetParam();
  LayerMask mask = kDefaultRaycastLayers;
  if (!c.maskLayers.empty()) {
    // Starts from nothing, so the named layers replace the default mask instead of adding to it.
    // That is why asking for "Ignore Raycast" finds "hidden" alone.
    mask = 0;
    for (const auto& n : c.maskLayers) mask |= maskOf(layers().nameToLayer(n));
  }
  EXPECT_EQ(names(world.raycastAll(ray, c.maxDistance, mask, c.triggers)), c.hits);
  auto nearest = world.raycast(ray, c.maxDistance, mask, c.triggers);
  ASSERT_EQ(nearest.has_value(), !c.hits.empty());
  if (nearest) {
    EXPECT_EQ(nearest->collider->name(), c.hits.front());
  }
}

// The box's near face is at 10 - 0.5 = 9.5. A reach of 9.4 stops before it and one of 9.5 includes
// it, so a hit at exactly the maximum distance counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCases,
    ::testing::Values(
        RayCase{"everything", kUnlimitedDistance, {}, QueryTriggers::UseGlobal, {"sphere", "box", "capsule"}},
        RayCase{"noTriggers", kUnlimitedDistance, {}, QueryTriggers::Ignore, {"sphere", "box"}},
        RayCase{"enemyOnly", kUnlimitedDistance, {"enemy"}, QueryTriggers::UseGlobal, {"box"}},
        RayCase{"ignoreRaycastAsked", kUnlimitedDistance, {"Ignore Raycast"}, QueryTriggers::UseGlobal, {"hidden"}},
        RayCase{"short", 9.4f, {}, QueryTriggers::UseGlobal, {"sphere"}},
        RayCase{"reachesTheBoxFace", 9.5f, {}, QueryTriggers::UseGlobal, {"sphere", "box"}},
        RayCase{"nothingInMask", kUnlimitedDistance, {"UI"}, QueryTriggers::UseGlobal, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, HitHoldsPointNormalDistanceAndBody) {
  auto hits = world.raycastAll(ray);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[0].distance, 4.5f);
  EXPECT_EQ(hits[0].point, (Vec3{0, 0, 4.5f}));
  // The normal points out of the surface, back towards the ray's origin.
  EXPECT_EQ(hits[0].normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  EXPECT_FLOAT_EQ(hits[1].distance, 9.5f);
  EXPECT_NE(hits[1].rigidbody, nullptr);
}

// The default argument follows the world's switch, while an explicit Collide finds the trigger
// even when the switch is off.
TEST_F(RayScene, GlobalTriggerSwitchAppliesToUseGlobalOnly) {
  world.setQueriesHitTriggers(false);
  EXPECT_EQ(names(world.raycastAll(ray)), (std::vector<std::string>{"sphere", "box"}));
  EXPECT_EQ(names(world.raycastAll(ray, kUnlimitedDistance, kDefaultRaycastLayers, QueryTriggers::Collide)),
            (std::vector<std::string>{"sphere", "box", "capsule"}));
}

TEST_F(RayScene, RayStartingInsideAColliderDoesNotHitIt) {
  // Starts at the sphere's centre. Its far side, where the ray leaves, is not reported either, so
  // the first hit is the box.
  auto hit = world.raycast(Ray{{0, 0, 5}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "box");
}

// A zero direction and a negative reach are answered with no hit.
TEST_F(RayScene, DegenerateRaysHitNothing) {
  EXPECT_FALSE(world.raycast(Ray{{0, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(world.raycast(ray, -1.0f));
}

// Each shape, hit from a known direction.
struct ShapeHitCase {
  const char* name;
  // Puts the collider on the target. It takes the base fixture because ShapeHits is declared
  // further down; the functions cast it back, which is valid since the test passes itself.
  std::function<void(PhysicsTest&, SceneObject*)> make;
  Ray ray;
  float distance;
  Vec3 normal;
};

// The builders are protected in the base class. Naming them here makes them public, so the case
// functions outside the class can call them.
class ShapeHits : public PhysicsTest, public ::testing::WithParamInterface<ShapeHitCase> {
 public:
  using PhysicsTest::box;
  using PhysicsTest::capsule;
  using PhysicsTest::sphere;
};

TEST_P(ShapeHits, DistanceAndNormal) {
  const ShapeHitCase& c = GetParam();
  SceneObject* target = object("target", {0, 0, 0});
  c.make(*this, target);
  auto hit = world.raycast(c.ray);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
  // Ties point and distance together: walking the expected distance along the ray must end at the
  // reported point.
  EXPECT_NEAR((hit->point - c.ray.point(c.distance)).length(), 0.0f, 1e-4f);
}

// The distances follow from the shapes. A capsule's height includes its caps, so one of 1.8 ends
// at y = 0.9 and a ray from y = 5 hits it after 4.1; its side is at x = 0.35, so a ray from x = 5
// hits after 4.65. The slanted ray onto the plane goes 3 down and 3 along z, so its distance is
// the true length, 3 * sqrt(2), not a multiple of the direction vector.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeHits,
    ::testing::Values(
        ShapeHitCase{"sphereFromAbove", [](PhysicsTest& t, SceneObject* o) { static_cast<ShapeHits&>(t).sphere(o, 2); },
                     Ray{{0, 10, 0}, {0, -1, 0}}, 8, {0, 1, 0}},
        ShapeHitCase{"scaledSphere",
                     [](PhysicsTest& t, SceneObject* o) {
                       // Stretching x alone still widens the sphere's reach to 3: the ray from x =
                       // -10 meets it at x = -3, after 7.
                       o->transform().setLocalScale({3, 1, 1});
                       static_cast<ShapeHits&>(t).sphere(o, 1);
                     },
                     Ray{{-10, 0, 0}, {1, 0, 0}}, 7, {-1, 0, 0}},
        ShapeHitCase{"capsuleSide", [](PhysicsTest& t, SceneObject* o) { static_cast<ShapeHits&>(t).capsule(o, 0.35f, 1.8f); },
                     Ray{{5, 0.3f, 0}, {-1, 0, 0}}, 4.65f, {1, 0, 0}},
        ShapeHitCase{"capsuleCap", [](PhysicsTest& t, SceneObject* o) { static_cast<ShapeHits&>(t).capsule(o, 0.35f, 1.8f); },
                     Ray{{0, 5, 0}, {0, -1, 0}}, 4.1f, {0, 1, 0}},
        // Turned 45 degrees about y: the face nearest the ray is x - z = sqrt(2).
        ShapeHitCase{"rotatedBox",
                     [](PhysicsTest& t, SceneObject* o) {
                       // With x = 0.3 the face is met at z = 0.3 - sqrt(2), about -1.114. From z =
                       // -5 that is 5.3 - sqrt(2), about 3.886.
                       o->transform().setRotation(Quat::euler({0, 45, 0}));
                       static_cast<ShapeHits&>(t).box(o, {2, 2, 2});
                     },
                     Ray{{0.3f, 0, -5}, {0, 0, 1}}, 5.3f - std::sqrt(2.0f), {0.70710678f, 0, -0.70710678f}},
        ShapeHitCase{"planeFromAbove", [](PhysicsTest&, SceneObject* o) { o->addComponent<PlaneCollider>(); },
                     Ray{{1, 3, 1}, Vec3{0, -1, 1}}, 3 * std::sqrt(2.0f), {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The plane has one solid side, facing +y. The first ray crosses it from behind; the second starts
// on the solid side but points away, so the plane lies behind its origin.
TEST_F(PhysicsTest, PlaneIsNotHitFromBelow) {
  object("floor", {0, 0, 0})->addComponent<PlaneCollider>();
  EXPECT_FALSE(world.raycast(Ray{{0, -1, 0}, {0, 1, 0}}));
  EXPECT_FALSE(world.raycast(Ray{{0, 1, 0}, {0, 1, 0}}));
}

}  // namespace
}  // namespace kiosa::test
