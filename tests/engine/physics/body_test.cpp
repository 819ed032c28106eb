// Rigid body integration: gravity, queued forces of each mode, drag, kinematic bodies, and the
// fixed step as the Player drives it.

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 force;
  float mass;
  Vec3 velocityAfterOneStep;
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityForOneStepOnly) {
  const ForceCase c = GetParam();
  SceneObject* o = object("o", {0, 0, 0});
  RigidBody* rb = body(o);
  rb->setMass(c.mass);
  rb->addForce(c.force, c.mode);
  EXPECT_EQ(rb->velocity(), Vec3{});  // nothing before the step
  steps(1);
  EXPECT_NEAR(rb->velocity().z, c.velocityAfterOneStep.z, 1e-4f);
  EXPECT_NEAR(o->transform().position().z, c.velocityAfterOneStep.z * kStep, 1e-5f);
  steps(3);
  EXPECT_NEAR(rb->velocity().z, c.velocityAfterOneStep.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(
        // The bullet's launch: 2000 as an acceleration for one 0.02 s step, whatever the mass.
        ForceCase{"acceleration", ForceMode::Acceleration, {0, 0, 2000}, 3, {0, 0, 40}},
        ForceCase{"force", ForceMode::Force, {0, 0, 100}, 2, {0, 0, 1}},
        ForceCase{"impulse", ForceMode::Impulse, {0, 0, 10}, 2, {0, 0, 5}},
        ForceCase{"velocityChange", ForceMode::VelocityChange, {0, 0, 7}, 5, {0, 0, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GravityAcceleratesBodiesThatUseIt) {
  SceneObject* falling = object("falling", {0, 0, 0});
  RigidBody* a = body(falling, {}, true);
  SceneObject* floating = object("floating", {0, 0, 0});
  RigidBody* b = body(floating, {}, false);
  steps(50);
  EXPECT_NEAR(a->velocity().y, -9.81f, 1e-3f);
  // Velocity first, then position: y = -g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(falling->transform().position().y, -9.81f * kStep * kStep * 1275.0f, 1e-3f);
  EXPECT_EQ(b->velocity(), Vec3{});
  world.setGravity({0, 0, 1});
  steps(50);
  EXPECT_NEAR(a->velocity().z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, DragSlowsByItsShareEachStep) {
  SceneObject* o = object("o", {0, 0, 0});
  RigidBody* rb = body(o, {10, 0, 0});
  rb->setDrag(5);
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 9.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndGravityAndReportsItsMotion) {
  SceneObject* o = object("o", {0, 0, 0});
  RigidBody* rb = body(o, {}, true);
  rb->setKinematic(true);
  rb->addForce({0, 0, 100}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_EQ(o->transform().position(), Vec3{});
  o->transform().setPosition({0, 0, 1});
  steps(1);
  EXPECT_NEAR(rb->velocity().z, 1.0f / kStep, 1e-3f);
  EXPECT_EQ(rb->pendingVelocityChange(kStep), Vec3{});
}

// A body keeps its motion across a switch: a dynamic body made kinematic reports the motion of its
// transform from where the last step left it, and one made dynamic again flies on with the
// velocity of that motion.
TEST_F(PhysicsTest, ABodySwitchedBetweenKinematicAndDynamicKeepsItsMotion) {
  SceneObject* o = object("o", {0, 0, 0});
  RigidBody* rb = body(o, {0, 0, 2});
  sphere(o, 0.5f);
  steps(1);
  EXPECT_NEAR(o->transform().position().z, 2 * kStep, 1e-5f);
  rb->setKinematic(true);
  o->transform().setPosition({0, 0, 2 * kStep + 0.1f});
  steps(1);
  EXPECT_NEAR(rb->velocity().z, 0.1f / kStep, 1e-3f);
  o->transform().setPosition({0, 0, 2 * kStep + 0.2f});
  steps(1);
  rb->setKinematic(false);
  steps(1);
  EXPECT_NEAR(rb->velocity().z, 0.1f / kStep, 1e-3f);
  EXPECT_NEAR(o->transform().position().z, 2 * kStep + 0.3f, 1e-4f);
}

// A body out of the step (its object or a parent inactive, or itself destroyed) holds still; a
// dynamic one comes back with its velocity, a kinematic one at rest wherever it was put meanwhile.
TEST_F(PhysicsTest, ABodyOutOfTheStepHoldsStillAndComesBackWithItsMotion) {
  SceneObject* parent = object("parent", {0, 0, 0});
  SceneObject* o = object("o", {0, 0, 0}, parent);
  RigidBody* rb = body(o, {0, 0, 2});
  SceneObject* k = object("k", {0, 0, 0});
  RigidBody* kb = body(k);
  kb->setKinematic(true);
  steps(1);
  parent->setActive(false);
  k->setActive(false);
  steps(3);
  EXPECT_NEAR(o->transform().position().z, 2 * kStep, 1e-5f);
  parent->setActive(true);
  k->transform().setPosition({0, 0, 5});
  k->setActive(true);
  steps(1);
  EXPECT_NEAR(o->transform().position().z, 4 * kStep, 1e-5f);
  EXPECT_EQ(kb->velocity(), Vec3{});
  destroy(rb);
  steps(1);
  EXPECT_NEAR(o->transform().position().z, 4 * kStep, 1e-5f);
}

// Colliders of one body never meet, whether the body is kinematic or dynamic and whichever
// object below it they are on; a collider of another body in the same place does.
class OneBodysColliders : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OneBodysColliders, NeverMeetEachOther) {
  SceneObject* carrier = object("carrier", {0, 0, 0});
  RigidBody* carried = body(carrier);
  carried->setKinematic(GetParam());
  sphere(carrier, 0.5f, true);
  record(carrier);
  sphere(object("part", {0, 0.2f, 0}, carrier), 0.5f);
  SceneObject* other = object("other", {0, -0.2f, 0});
  body(other)->setKinematic(true);
  sphere(other, 0.5f);
  steps(2);
  EXPECT_EQ(count("carrier:triggerEnter:part"), 0);
  EXPECT_EQ(count("carrier:triggerEnter:other"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneBodysColliders, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "kinematic" : "dynamic"); });

TEST_F(PhysicsTest, BadBodySettingsAreRefusedWithALogLine) {
  RigidBody* rb = body(object("o", {0, 0, 0}));
  LogCapture log;
  rb->setMass(0);
  rb->setDrag(-1);
  EXPECT_EQ(rb->mass(), 1.0f);
  EXPECT_EQ(rb->drag(), 0.0f);
  EXPECT_TRUE(log.contains(LogType::Error, "mass 0.000000 on 'o' must be positive"));
  EXPECT_TRUE(log.contains(LogType::Error, "drag -1.000000 on 'o'"));
}

TEST_F(PhysicsTest, StepsFollowScaledTimeAndTheFixedStepLength) {
  EXPECT_FLOAT_EQ(world.fixedDeltaTime(), 0.02f);
  steps(10);
  EXPECT_EQ(world.stepCount(), 10);
  player.setTimeScale(0.5f);
  steps(10);
  EXPECT_EQ(world.stepCount(), 15);
  player.setTimeScale(1);
  player.time().fixedDeltaTime = 0.01f;
  EXPECT_FLOAT_EQ(world.fixedDeltaTime(), 0.01f);
  steps(10);
  EXPECT_EQ(world.stepCount(), 35);
}

TEST_F(PhysicsTest, NestedBodiesEachLandWhereTheyWereComputed) {
  SceneObject* parent = object("parent", {0, 0, 0});
  RigidBody* a = body(parent, {1, 0, 0});
  SceneObject* child = object("child", {0, 1, 0}, parent);
  RigidBody* b = body(child, {0, 0, 1});
  steps(10);
  EXPECT_NEAR(a->position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(b->position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(b->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(b->position().z, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace kiosa::test
