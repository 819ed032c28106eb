// Solid contacts: first touch, relative velocity, the other's body and layer, resolution.

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One bullet shot along z at a box whose near face starts at z = 2.5. The expected values are
// given as the bullet sees them; the test negates the relative velocity for the box.
struct ImpactCase {
  const char* name;
  Vec3 bulletVelocity;
  Vec3 boxVelocity;  // zero: the box has no body
  float boxMass;
  Vec3 relativeSeenByBullet;  // box velocity minus bullet velocity
  Vec3 bulletAfter;
};

class BulletAgainstBox : public PhysicsTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(BulletAgainstBox, CollisionEnterCarriesTheRelativeVelocity) {
  const ImpactCase c = GetParam();
  const int bulletLayer = layers().define("bullet");
  SceneObject* crate = object("crate", {0, 0, 3});
  box(crate, {2, 2, 1});
  RigidBody* crateBody = nullptr;
  // A box without velocity gets no body and is static. crateBody then stays null, and the bullet's
  // collision is expected to report that same null.
  if (c.boxVelocity.sqrLength() > 0) {
    crateBody = body(crate, c.boxVelocity);
    crateBody->setMass(c.boxMass);
  }
  Recorder* crateRecorder = record(crate);
  float faceAtHit = 0;
  // Notes where the near face, half the depth of 1 before the centre, is when the message arrives.
  // A moving box has gone further by the end of the steps, so the contact point can't be compared
  // with its final place.
  crateRecorder->then = [&](Recorder& r, const std::string&) { faceAtHit = r.transform().position().z - 0.5f; };
  SceneObject* bullet = object("prefab_bullet", {0, 0, 0});
  bullet->setLayer(bulletLayer);
  sphere(bullet, 0.08f);
  RigidBody* bulletBody = body(bullet, c.bulletVelocity);
  Recorder* bulletRecorder = record(bullet);

  steps(10);
  // Exactly one enter on each side, although the bullet stays against the box for the steps that
  // remain.
  ASSERT_EQ(count("prefab_bullet:collisionEnter:crate"), 1);
  ASSERT_EQ(count("crate:collisionEnter:prefab_bullet"), 1);

  const Collision& seenByBullet = bulletRecorder->collisions.at(0);
  expectNear(seenByBullet.relativeVelocity, c.relativeSeenByBullet);
  // The normal points towards the one who hears the message: back along -z for the bullet, along
  // +z for the box.
  expectNear(seenByBullet.normal, {0, 0, -1});
  EXPECT_EQ(seenByBullet.rigidbody.get(), crateBody);
  // The layer is the other object's. The crate was left on layer 0 and the bullet has a layer of
  // its own, so a mix-up of the two sides would show.
  EXPECT_EQ(seenByBullet.layer, 0);
  EXPECT_EQ(seenByBullet.thisCollider.get(), bullet->getComponent<SphereCollider>());

  const Collision& seenByBox = crateRecorder->collisions.at(0);
  expectNear(seenByBox.relativeVelocity, -c.relativeSeenByBullet);
  expectNear(seenByBox.normal, {0, 0, 1});
  EXPECT_EQ(seenByBox.rigidbody.get(), bulletBody);
  EXPECT_EQ(seenByBox.layer, bulletLayer);
  EXPECT_EQ(seenByBox.gameObject(), bullet);
  EXPECT_NEAR(seenByBox.point.z, faceAtHit, 0.01f);

  // Only the velocity along the normal is lost. The slanted bullet, (10, 0, 40), keeps its 10
  // along x, so the contact has no friction.
  expectNear(bulletBody->velocity(), c.bulletAfter);
  // It never went through: it stays in front of the box's near face.
  EXPECT_LE(bullet->transform().position().z, crate->transform().position().z - 0.5f - 0.08f + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletAgainstBox,
    ::testing::Values(
        ImpactCase{"headOnStatic", {0, 0, 40}, {}, 1, {0, 0, -40}, {0, 0, 0}},
        ImpactCase{"slantedStatic", {10, 0, 40}, {}, 1, {-10, 0, -40}, {10, 0, 0}},
        // Masses 1 and 4 end with one common velocity along the normal: (40 - 4 * 5) / 5 = 4.
        ImpactCase{"movingBox", {0, 0, 40}, {0, 0, -5}, 4, {0, 0, -45}, {0, 0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body moved by its transform meets a bullet with the velocity of that motion, whether
// its collider is on its own object or on one below it.
class KinematicAgainstBullet : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicAgainstBullet, TheContactCarriesTheVelocityOfItsMotion) {
  const bool colliderBelow = GetParam();
  SceneObject* crate = object("crate", {0, 0, 3});
  RigidBody* crateBody = body(crate);
  crateBody->setKinematic(true);
  // With the collider on the child, the contact must still find the crate's body and its motion.
  box(colliderBelow ? object("shell", {0, 0, 3}, crate) : crate, {2, 2, 1});
  SceneObject* bullet = object("prefab_bullet", {0, 0, 0});
  sphere(bullet, 0.08f);
  body(bullet, {0, 0, 40});
  Recorder* bulletRecorder = record(bullet);

  Vec3 at{0, 0, 3};
  // The crate is given no velocity, only a new place before each step, so its speed must come from
  // the distance moved: 5 * kStep in one step is 5 a second. The loop ends at the first contact,
  // so the crate is still moving when it is made.
  for (int i = 0; i < 10 && bulletRecorder->collisions.empty(); ++i) {
    at.z -= 5 * kStep;  // 5 units a second towards the bullet
    crate->transform().setPosition(at);
    steps(1);
  }
  ASSERT_EQ(bulletRecorder->collisions.size(), 1u);
  // The crate's -5 minus the bullet's 40 gives -45, the same as for a body that has that velocity
  // set.
  expectNear(bulletRecorder->collisions[0].relativeVelocity, {0, 0, -45});
  EXPECT_EQ(bulletRecorder->collisions[0].rigidbody.get(), crateBody);
}

INSTANTIATE_TEST_SUITE_P(Cases, KinematicAgainstBullet, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "colliderBelow" : "colliderOnIt"); });

TEST_F(PhysicsTest, ContactEndsWithOneExitWhenTheBodiesPart) {
  SceneObject* wall = object("wall", {0, 0, 2});
  box(wall, {4, 4, 1});
  record(wall);
  SceneObject* ball = object("ball", {0, 0, 0});
  sphere(ball, 0.5f);
  RigidBody* rb = body(ball, {0, 0, 10});
  record(ball);
  steps(5);
  // The ball of radius 0.5 touches the wall's face, at z = 1.5, when its centre reaches 1. take()
  // also empties the journal, so each check sees only the messages since the one before.
  EXPECT_EQ(take(), (Journal{"wall:collisionEnter:ball", "ball:collisionEnter:wall"}));
  steps(5);  // resting against the wall: still touching, nothing new
  EXPECT_TRUE(take().empty());
  // Sends the ball straight back. The contact ends once the two are apart, with one exit on each
  // side.
  rb->setVelocity({0, 0, -10});
  steps(2);
  EXPECT_EQ(take(), (Journal{"wall:collisionExit:ball", "ball:collisionExit:wall"}));
}

struct GroundCase {
  const char* name;
  bool plane;
};

class RestingOnTheGround : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(RestingOnTheGround, FallsLandsAndStaysInOneContact) {
  SceneObject* ground = object("ground", {0, 0, 0});
  if (GetParam().plane) {
    ground->addComponent<PlaneCollider>();
  } else {
    // Lowered by half its height so that its top is at y = 0 like the plane, and both grounds
    // share the expected values.
    ground->transform().setPosition({0, -0.5f, 0});
    box(ground, {20, 1, 20});
  }
  record(ground);
  SceneObject* ball = object("ball", {0, 3, 0});
  sphere(ball, 0.25f);
  RigidBody* rb = body(ball, {}, true);
  steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 0.2f);
  // A single enter and no exit in 100 steps: resting must not break the contact and make it again.
  // The ball's centre settles one radius, 0.25, above the ground.
  EXPECT_EQ(take(), (Journal{"ground:collisionEnter:ball"}));
}

INSTANTIATE_TEST_SUITE_P(Grounds, RestingOnTheGround,
                         ::testing::Values(GroundCase{"box", false}, GroundCase{"plane", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BouncinessGivesBackTheApproachSpeed) {
  SceneObject* floor = object("floor", {0, 0, 0});
  floor->addComponent<PlaneCollider>();
  SceneObject* ball = object("ball", {0, 1, 0});
  sphere(ball, 0.5f);
  RigidBody* rb = body(ball, {0, -10, 0});
  rb->setBounciness(1);
  steps(10);
  // With bounciness 1 the speed along the normal is turned round in full: -10 becomes 10. The body
  // is made without gravity, which would change the number.
  EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, MessagesReachTheBodyObjectOfAChildCollider) {
  SceneObject* wall = object("wall", {0, 0, 2});
  box(wall, {4, 4, 1});
  SceneObject* ship = object("ship", {0, 0, 0});
  body(ship, {0, 0, 10});
  record(ship);
  SceneObject* hull = object("hull", {0, 0, 0}, ship);
  sphere(hull, 0.5f);
  record(hull);
  steps(5);
  // The collider's own object hears the message first, then the object that holds the body. Both
  // are told of the wall.
  EXPECT_EQ(take(), (Journal{"hull:collisionEnter:wall", "ship:collisionEnter:wall"}));
}

// The two boxes overlap by 0.8 from the start, yet there is no message and the mover is not pushed
// out, since neither of them is moved by contacts.
TEST_F(PhysicsTest, KinematicAndStaticSolidsDoNotTouch) {
  SceneObject* wall = object("wall", {0, 0, 0});
  box(wall, {1, 1, 1});
  record(wall);
  SceneObject* mover = object("mover", {0, 0, 0.2f});
  box(mover, {1, 1, 1});
  body(mover)->setKinematic(true);
  record(mover);
  steps(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_FLOAT_EQ(mover->transform().position().z, 0.2f);
}

}  // namespace
}  // namespace kiosa::test
