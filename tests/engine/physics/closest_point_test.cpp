/*
 * Checks the point of a collider that is closest to a query point, for spheres, boxes, capsules
 * and planes. Each case carries a function that builds its collider on an object standing at (1,
 * 2, 3), so one test body covers offsets, rotation and scale as well. The expected points are
 * worked out by hand from that position. A last test covers a negative size.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

struct ClosestCase {
  const char* name;
  // A function and not a collider, because the object it is put on exists only once the test runs.
  // It may also turn or scale that object.
  std::function<Collider*(SceneObject*)> make;
  Vec3 query;
  Vec3 expected;
};

class ClosestPoint : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoint, OfTheColliderToAPoint) {
  const ClosestCase& c = GetParam();
  SceneObject* o = object("o", {1, 2, 3});
  Collider* collider = c.make(o);
  Vec3 p = world.closestPoint(*collider, c.query);
  EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
}

template <class T>
T* add(SceneObject* o) {
  return o->addComponent<T>();
}

// Colliders are solid here: a query inside a sphere or below a plane comes back unchanged.
// Untouched sizes are radius 0.5 and box side 1, so the offset sphere, centred at y = 3, ends at
// 3.5. The capsule of height 1.8 includes its caps, which puts its top at 2 + 0.9 = 2.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosestPoint,
    ::testing::Values(
        // Objects stand at (1, 2, 3).
        ClosestCase{"sphereOutside", [](SceneObject* o) { auto* s = add<SphereCollider>(o); s->setRadius(2); return s; },
                    {1, 2, 13}, {1, 2, 5}},
        ClosestCase{"sphereInsideIsThePointItself", [](SceneObject* o) { return add<SphereCollider>(o); },
                    {1.2f, 2, 3}, {1.2f, 2, 3}},
        ClosestCase{"sphereWithCentreOffset",
                    [](SceneObject* o) { auto* s = add<SphereCollider>(o); s->setCenter({0, 1, 0}); return s; },
                    {1, 10, 3}, {1, 3.5f, 3}},
        ClosestCase{"boxFace", [](SceneObject* o) { return add<BoxCollider>(o); }, {5, 2.2f, 3.1f}, {1.5f, 2.2f, 3.1f}},
        ClosestCase{"boxCorner", [](SceneObject* o) { return add<BoxCollider>(o); }, {5, 5, 5}, {1.5f, 2.5f, 3.5f}},
        ClosestCase{"rotatedBox",
                    [](SceneObject* o) {
                      // Turned by 45 degrees, the box of side 2 has an edge on top, sqrt(2) above
                      // its centre.
                      o->transform().setRotation(Quat::euler({0, 0, 45}));
                      auto* b = add<BoxCollider>(o);
                      b->setSize({2, 2, 2});
                      return b;
                    },
                    {1, 12, 3}, {1, 2 + std::sqrt(2.0f), 3}},
        ClosestCase{"scaledBox",
                    [](SceneObject* o) {
                      // The scale applies to the collider: half of 1 * 4 is 2, so the face is at x
                      // = 1 + 2 = 3.
                      o->transform().setLocalScale({4, 1, 1});
                      return add<BoxCollider>(o);
                    },
                    {10, 2, 3}, {3, 2, 3}},
        ClosestCase{"capsuleSide",
                    [](SceneObject* o) { auto* c = add<CapsuleCollider>(o); c->setRadius(0.35f); c->setHeight(1.8f); return c; },
                    {1, 2.3f, 0}, {1, 2.3f, 2.65f}},
        ClosestCase{"capsuleCap",
                    [](SceneObject* o) { auto* c = add<CapsuleCollider>(o); c->setRadius(0.35f); c->setHeight(1.8f); return c; },
                    {1, 9, 3}, {1, 2.9f, 3}},
        ClosestCase{"capsuleAlongX",
                    [](SceneObject* o) {
                      // The default capsule reaches 1 from its centre along its axis, so laid
                      // along x it ends at x = 2.
                      auto* c = add<CapsuleCollider>(o);
                      c->setDirection(CapsuleCollider::Axis::X);
                      return c;
                    },
                    {9, 2, 3}, {2, 2, 3}},
        ClosestCase{"planeAbove", [](SceneObject* o) { return add<PlaneCollider>(o); }, {4, 7, -1}, {4, 2, -1}},
        ClosestCase{"planeBelow", [](SceneObject* o) { return add<PlaneCollider>(o); }, {4, -7, -1}, {4, -7, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, NegativeSizesAreRefusedWithALogLine) {
  SceneObject* o = object("o", {0, 0, 0});
  LogCapture log;
  SphereCollider* s = sphere(o, -1);
  // The bad radius becomes 0; it is neither made positive nor replaced by the default.
  EXPECT_EQ(s->radius(), 0.0f);
  EXPECT_TRUE(log.contains(LogType::Error, "SphereCollider radius -1.000000 on 'o'"));
}

}  // namespace
}  // namespace kiosa::test
