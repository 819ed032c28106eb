// The ragdoll: fades over time, impacts, free fall onto the ground, bone collision reports.

#include "engine/physics/ragdoll.h"

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

// A body standing on the ground (top at y = 0): root with a trigger capsule, and under it a
// dummy skeleton of hips, spine, head and two legs, each a bone with a sphere collider.
class RagdollScene : public PhysicsTest {
 protected:
  // The ground box is 1 high around y = -0.5, so its top is at 0. The root's trigger capsule is
  // 1.8 high around y = 0.9 and so covers the body from 0 to 1.8 without pushing anything.
  void SetUp() override {
    SceneObject* ground = object("ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    root = object("enemy", {0, 0, 0});
    capsule(root, 0.35f, 1.8f, true)->setCenter({0, 0.9f, 0});
    ragdoll = root->addComponent<Ragdoll>();
    dummy = object("dummy", {0, 0, 0}, root);
    hips = bone("hips", {0, 1.0f, 0}, dummy);
    spine = bone("spine", {0, 1.4f, 0}, hips);
    head = bone("head", {0, 1.8f, 0}, spine);
    bone("legL", {-0.15f, 0.5f, 0}, hips);
    bone("legR", {0.15f, 0.5f, 0}, hips);
    // Handed over only when all five bones have their colliders and bodies.
    ragdoll->setDummySkeleton(dummy);
    steps(1);  // the ragdoll starts; fixed steps reach it from the next frame
  }
  // Positions are in world space even under a parent: the head is placed at y = 1.8, not 1.8 above
  // the spine. With a radius of 0.12 the legs, 0.3 apart, leave a gap of 0.06, so no bone starts
  // out touching another.
  SceneObject* bone(const std::string& name, Vec3 position, SceneObject* parent) {
    SceneObject* o = object(name, position, parent);
    sphere(o, 0.12f);
    o->addComponent<RigidBody>();
    return o;
  }
  RigidBody* rb(SceneObject* o) { return o->getComponent<RigidBody>(); }
  // Rounds instead of truncating, because a float quotient such as 0.2 / 0.02 may land just below
  // 10 and would lose a step.
  void seconds(float s) { steps(static_cast<int>(std::lround(s / kStep))); }

  SceneObject* root = nullptr;
  SceneObject* dummy = nullptr;
  SceneObject* hips = nullptr;
  SceneObject* spine = nullptr;
  SceneObject* head = nullptr;
  Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollScene, BonesAreFoundParentsFirstAndStartAnimated) {
  ASSERT_EQ(ragdoll->boneCount(), 5);
  EXPECT_EQ(ragdoll->bone(0), rb(hips));
  // Index 2 shows the order is depth first: hips, spine, head, then the legs. Going level by level
  // would put the legs before the head.
  EXPECT_EQ(ragdoll->bone(2), rb(head));
  EXPECT_TRUE(rb(hips)->isKinematic());
  EXPECT_FALSE(ragdoll->isInFreeFall());
  // Kinematic bones ignore gravity, so after 50 steps the head must be exactly where it was
  // placed.
  seconds(1);
  EXPECT_EQ(head->transform().position(), (Vec3{0, 1.8f, 0}));
}

// One fade, with times in seconds; the test turns them into whole steps of 0.02.
struct FadeCase {
  const char* name;
  bool muscle;  // else the ragdoll blend
  float target, duration, delay;
  bool afterRest = false;  // started once the ragdoll has stood still for a while
};

class Fades : public RagdollScene, public ::testing::WithParamInterface<FadeCase> {};

// Samples the fade at the end of the delay, halfway and at the end. For blendOfADeadBody the delay
// is 5 steps and the duration 10: the blend is still 0 after 5 steps, 0.5 after 10 and 1 after 15.
TEST_P(Fades, ReachTheirTargetsAfterTheGivenTimes) {
  const FadeCase& c = GetParam();
  // Ten idle steps first, so that the fade has to take effect on a ragdoll that had nothing to do.
  if (c.afterRest) seconds(0.2f);
  auto value = [&] { return c.muscle ? ragdoll->muscleWeight() : ragdoll->ragdollBlend(); };
  const float start = value();
  c.muscle ? ragdoll->fadeMuscleWeight(c.target, c.duration, c.delay)
           : ragdoll->fadeRagdollBlend(c.target, c.duration, c.delay);
  const int delaySteps = static_cast<int>(std::lround(c.delay / kStep));
  const int durationSteps = static_cast<int>(std::lround(c.duration / kStep));
  steps(delaySteps);
  EXPECT_NEAR(value(), start, 1e-4f);
  steps(durationSteps / 2);
  EXPECT_NEAR(value(), (start + c.target) / 2, 1e-4f);
  // The remainder, not a second half, so an odd number of steps would still add up to the whole
  // duration.
  steps(durationSteps - durationSteps / 2);
  EXPECT_FLOAT_EQ(value(), c.target);
  // Further steps must not carry the value past its target.
  steps(10);
  EXPECT_FLOAT_EQ(value(), c.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fades,
                         ::testing::Values(FadeCase{"musclesOfADeadBody", true, 0.01f, 0.8f, 0.1f},
                                           FadeCase{"blendOfADeadBody", false, 1.0f, 0.2f, 0.1f},
                                           FadeCase{"musclesAtOnce", true, 0.5f, 0.04f, 0.0f},
                                           FadeCase{"blendBackLater", false, 0.6f, 1.0f, 0.5f},
                                           FadeCase{"musclesAfterRest", true, 0.5f, 0.04f, 0.0f, true},
                                           FadeCase{"blendAfterRest", false, 1.0f, 0.2f, 0.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollScene, AnImpactOnARagdollAtRestRunsOutAfterItsDuration) {
  seconds(0.2f);
  ragdoll->setImpactOnAllLimbs({0, 0, 1}, 0.1f, ForceMode::Acceleration);
  // A push on all limbs counts as one running impact, not as one for each of the five bones.
  ASSERT_EQ(ragdoll->runningImpactCount(), 1);
  seconds(0.1f);
  EXPECT_EQ(ragdoll->runningImpactCount(), 0);
}

// The delay of 0.1 is 5 steps: four leave the blend at 0, and the fifth, which ends the delay,
// sets the target at once.
TEST_F(RagdollScene, ZeroDurationFadeJumpsAfterItsDelay) {
  ragdoll->fadeRagdollBlend(1, 0, 0.1f);
  steps(4);
  EXPECT_EQ(ragdoll->ragdollBlend(), 0.0f);
  steps(1);
  EXPECT_EQ(ragdoll->ragdollBlend(), 1.0f);
}

TEST_F(RagdollScene, DeadBodyFallsOverAndComesToRest) {
  // What the game does on a death by a bullet flying along +z.
  ragdoll->switchToFreeFall();
  ragdoll->fadeMuscleWeight(0.01f, 0.8f, 0.1f);
  ragdoll->fadeRagdollBlend(1, 0.2f, 0.1f);
  ragdoll->setImpactOnAllLimbs({0, 0, 1}, 0.175f, ForceMode::Acceleration);
  ragdoll->setImpact(*rb(spine), {0, 0, 1}, 0.25f, ForceMode::VelocityChange);
  seconds(4);
  EXPECT_TRUE(ragdoll->isInFreeFall());
  for (int i = 0; i < ragdoll->boneCount(); ++i) {
    RigidBody* b = ragdoll->bone(i);
    SCOPED_TRACE(b->name());
    // Below 0.45 means that even the legs, which started at 0.5, have come down; above 0 means
    // that no bone's centre sank into the ground.
    EXPECT_LT(b->position().y, 0.45f);
    EXPECT_GT(b->position().y, 0.0f);
    EXPECT_LT(b->velocity().length(), 0.5f);
  }
  float meanZ = 0;
  // The divisor is the bone count of this skeleton and has to change with it.
  for (int i = 0; i < ragdoll->boneCount(); ++i) meanZ += ragdoll->bone(i)->position().z / 5;
  EXPECT_GT(meanZ, 0.1f);  // pushed away from the shot
  // The spine got its own velocity change on top of the push on all limbs, so more is asked of it
  // than of the mean.
  EXPECT_GT(spine->transform().position().z, 0.3f);
  // Neighbouring bones started 0.4 apart; the fall must neither stretch nor squash the chain.
  EXPECT_NEAR(Vec3::distance(head->transform().position(), spine->transform().position()), 0.4f, 0.05f);
  EXPECT_NEAR(Vec3::distance(spine->transform().position(), hips->transform().position()), 0.4f, 0.05f);
}

// The muscle weight is never faded here, so the pose has to survive while the body as a whole
// drops.
TEST_F(RagdollScene, FullMusclesHoldThePoseInTheFall) {
  seconds(0.2f);  // at rest first: the fall must wake it
  // Moving the root carries the skeleton along: the hips go from 1 to 4 and the head from 1.8 to
  // 4.8.
  root->transform().setPosition({0, 3, 0});
  ragdoll->switchToFreeFall();
  steps(10);
  const Vec3 offset = head->transform().position() - hips->transform().position();
  EXPECT_NEAR(offset.y, 0.8f, 0.02f);
  // Ten steps are 0.2 s, in which a fall at 9.81 covers about 0.2, so asking for 0.1 leaves room
  // for the integration method.
  EXPECT_LT(hips->transform().position().y, 4.0f - 0.1f);
}

struct ImpactCase {
  const char* name;
  ForceMode mode;
  float duration;
  float mass;
  // Force and Impulse are divided by the mass, the other two modes are not; Force and Acceleration
  // grow with the duration, the other two spread a fixed total over it. An impulse of 2 on mass 4
  // gives 0.5 however long it lasts, a force of 2 for 0.1 s on mass 2 gives 0.1.
  float totalChange;  // of the velocity along the impact, for an impact of 2
};

class Impacts : public PhysicsTest, public ::testing::WithParamInterface<ImpactCase> {};

// The duration need not be a whole number of steps. An acceleration of 2 for 0.175 s must add
// 0.35, though 0.175 / 0.02 is 8.75 steps; nine full steps would add 0.36 and fail the tolerance.
TEST_P(Impacts, AddTheirWholeEffectOverTheDuration) {
  // Two loose bones in empty space: only the first is pushed.
  const ImpactCase& c = GetParam();
  // Without gravity, and with the limb drag set to 0 below, nothing but the impacts changes a
  // velocity, so the totals can be compared closely.
  world.setGravity({});
  SceneObject* body = object("body", {0, 0, 0});
  Ragdoll* ragdoll = body->addComponent<Ragdoll>();
  SceneObject* dummy = object("dummy", {0, 0, 0}, body);
  SceneObject* a = object("a", {0, 0, 0}, dummy);
  RigidBody* ra = a->addComponent<RigidBody>();
  ra->setMass(c.mass);
  SceneObject* b = object("b", {5, 0, 0}, dummy);
  RigidBody* rb = b->addComponent<RigidBody>();
  ragdoll->setDummySkeleton(dummy);
  ragdoll->setLimbDrag(0);
  steps(1);
  ragdoll->switchToFreeFall();
  ragdoll->setImpact(*ra, {0, 0, 2}, c.duration, c.mode);
  steps(1);
  // An impact no longer than one step is used up by the first one; the others are still running.
  EXPECT_EQ(ragdoll->runningImpactCount(), c.duration > kStep ? 1 : 0);
  // With the step before, this makes 0.42 s, longer than the longest duration of 0.3.
  steps(20);
  EXPECT_NEAR(ra->velocity().z, c.totalChange, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vec3{});
  EXPECT_EQ(ragdoll->runningImpactCount(), 0);
  // A zero duration applies everything in the next step. Both bones gain 1 along x whatever their
  // mass, and neither had any speed along x before.
  ragdoll->setImpactOnAllLimbs({1, 0, 0}, 0, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(ra->velocity().x, 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Impacts,
    ::testing::Values(ImpactCase{"accelerationOnLimbs", ForceMode::Acceleration, 0.175f, 1, 2 * 0.175f},
                      ImpactCase{"velocityChangeOnBone", ForceMode::VelocityChange, 0.25f, 3, 2},
                      ImpactCase{"forceByMass", ForceMode::Force, 0.1f, 2, 2 * 0.1f / 2},
                      ImpactCase{"impulseByMass", ForceMode::Impulse, 0.3f, 4, 0.5f},
                      ImpactCase{"instantVelocityChange", ForceMode::VelocityChange, 0, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The bullet covers 0.8 in a step, while its path touches the spine over only 0.4 (radii 0.08 and
// 0.12), so the contact must be found along the way. It starts 2.8 short of touching and arrives
// in the fourth step.
TEST_F(RagdollScene, BoneCollisionsAreReportedWithTheBulletsBodyAndVelocity) {
  std::vector<BoneCollision> enters, exits;
  ragdoll->onBoneCollisionEnter([&](const BoneCollision& c) { enters.push_back(c); });
  ragdoll->onBoneCollisionExit([&](const BoneCollision& c) { exits.push_back(c); });
  // The bullet stopped by the spine stays inside the capsule, so the journal is expected to hold
  // an enter and no exit.
  record(root);
  SceneObject* bullet = object("prefab_bullet(Clone)", {0, 1.4f, -3});
  sphere(bullet, 0.08f);
  RigidBody* flying = body(bullet, {0, 0, 40});
  steps(10);
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].ragdoll.get(), ragdoll);
  EXPECT_EQ(enters[0].bone.get(), rb(spine));
  EXPECT_EQ(enters[0].collision.rigidbody->name(), "prefab_bullet(Clone)");
  // The velocity from before the contact, not what the collision left of it.
  EXPECT_EQ(enters[0].collision.relativeVelocity, (Vec3{0, 0, 40}));
  // The trigger on the body root saw the bullet, and no bone.
  EXPECT_EQ(take(), (Journal{"enemy:triggerEnter:prefab_bullet(Clone)"}));
  // Taking the bullet away ends the contact, which the next step reports as one exit.
  flying->setPosition({0, 1.4f, -10});
  steps(1);
  EXPECT_EQ(exits.size(), 1u);
}

TEST_F(RagdollScene, InactiveDummySkeletonReportsNothing) {
  int reports = 0;
  ragdoll->onBoneCollisionEnter([&](const BoneCollision&) { ++reports; });
  ragdoll->setDummySkeletonActive(false);
  EXPECT_FALSE(ragdoll->dummySkeletonActive());
  SceneObject* bullet = object("prefab_bullet", {0, 1.4f, -3});
  sphere(bullet, 0.08f);
  body(bullet, {0, 0, 40});
  steps(10);
  EXPECT_EQ(reports, 0);
  // Unhindered, the bullet gets from -3 to 5 in ten steps; stopped by the spine it would stay
  // below 0.
  EXPECT_GT(bullet->transform().position().z, 1.0f);  // flew through the body
  ragdoll->setDummySkeletonActive(true);
  EXPECT_TRUE(ragdoll->dummySkeletonActive());
}

TEST_F(RagdollScene, RemovedHandlerHearsNoMore) {
  int reports = 0;
  int token = ragdoll->onBoneCollisionEnter([&](const BoneCollision&) { ++reports; });
  ragdoll->removeBoneCollisionHandler(token);
  SceneObject* bullet = object("prefab_bullet", {0, 1.4f, -3});
  sphere(bullet, 0.08f);
  body(bullet, {0, 0, 40});
  steps(10);
  EXPECT_EQ(reports, 0);
}

// The handler adds another one while the fall is being reported, so the list changes during the
// round. The added one must wait for the next fall, and a switch while already falling must not
// count as one.
TEST_F(RagdollScene, EachFreeFallIsReportedOnceToTheHandlersThenListed) {
  int falls = 0, lateFalls = 0;
  const int token = ragdoll->onFreeFall([&] {
    ++falls;
    ragdoll->onFreeFall([&] { ++lateFalls; });  // hears the next fall, not this one
  });
  ragdoll->switchToFreeFall();
  ragdoll->switchToFreeFall();  // already falling
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(lateFalls, 0);
  // Removed before the next fall, otherwise it would count again and add a second late handler.
  ragdoll->removeFreeFallHandler(token);
  // Only a return to the animated state makes another fall possible.
  ragdoll->switchToAnimated();
  ragdoll->switchToFreeFall();
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(lateFalls, 1);
}

TEST_F(RagdollScene, BadArgumentsAreRefusedWithALogLine) {
  // Has to exist before the bad calls, as it sees only records written during its lifetime.
  LogCapture log;
  SceneObject* stranger = object("stranger", {0, 0, 0});
  // The stranger has a body, but outside the dummy skeleton, so no impact may be started for it.
  ragdoll->setImpact(*body(stranger), {0, 0, 1}, 0.2f, ForceMode::Impulse);
  ragdoll->fadeMuscleWeight(0, -1, 0);
  EXPECT_EQ(ragdoll->runningImpactCount(), 0);
  EXPECT_TRUE(log.contains(LogType::Error, "'stranger' is not one of its bones"));
  EXPECT_TRUE(log.contains(LogType::Error, "negative fade duration"));
  steps(1);
  // The negative duration is logged, yet one step later the weight is expected to be at the target
  // of 0.
  EXPECT_EQ(ragdoll->muscleWeight(), 0.0f);
}

}  // namespace
}  // namespace kiosa::test
