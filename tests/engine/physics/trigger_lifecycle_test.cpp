// Colliders that leave the world while touching: disabled, deactivated or destroyed, between
// frames, inside an update, inside a fixed update, or by a message of the same step.

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

// Checks who hears an exit when a touching collider leaves the world, and that nobody hears it
// twice. LeavingTheWorld starts each of its tests with a ball inside a trigger gate and the enters
// already taken from the journal. A test then removes the ball directly between frames, or through
// an Action callback that runs within a frame. steps() advances the frames, and take() hands over
// the messages gathered since the last take(). The last three tests build their own scenes on
// PhysicsTest.
class Action : public Behaviour {
 public:
  std::function<void()> onUpdate, onFixedUpdate;

 protected:
  void update() override { runOnce(onUpdate); }
  void fixedUpdate() override { runOnce(onFixedUpdate); }

 private:
  static void runOnce(std::function<void()>& f) {
    // The member is emptied before the call, so a callback fires in one frame only, even when
    // steps(2) follows. The function itself lives in a temporary until it returns, which matters
    // when it destroys the object holding this Action.
    if (f) std::exchange(f, nullptr)();
  }
};

class LeavingTheWorld : public PhysicsTest {
 protected:
  void SetUp() override {
    gate = object("gate", {0, 0, 0});
    box(gate, {2, 2, 2}, true);
    record(gate);
    ball = object("ball", {0, 0, 0});
    ballCollider = sphere(ball, 0.5f);
    // A trigger pair needs a rigid body on one side; a kinematic one stays inside the gate while
    // the steps run.
    body(ball)->setKinematic(true);
    record(ball);
    actions = object("actions", {0, 0, 0})->addComponent<Action>();
    shelf = object("shelf", {0, 0, 0});
    shelf->setActive(false);
    world.ignoreLayerCollision(0, kIgnoredLayer);
    steps(1);
    // Empties the journal, so later expectations hold only what leaving causes. A failure here is
    // fatal and keeps the test body from running.
    ASSERT_EQ(take(), (Journal{"gate:triggerEnter:ball", "ball:triggerEnter:gate"}));
  }

 public:
  static constexpr int kIgnoredLayer = 5;  // collides with nothing on layer 0, where the gate is
  // Public because the lambdas in the LeaveCase table reach these members from outside the class.
  SceneObject* gate = nullptr;
  SceneObject* ball = nullptr;
  SceneObject* shelf = nullptr;  // inactive
  SphereCollider* ballCollider = nullptr;
  Action* actions = nullptr;
};

struct LeaveCase {
  const char* name;
  std::function<void(LeavingTheWorld&)> leave;
  // Whole journal expected after leaving, in order; an object missing from it must have heard
  // nothing.
  Journal heard;
};

class LeaveWhileTouching : public LeavingTheWorld, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWhileTouching, SurvivorHearsOneExit) {
  actions->onUpdate = [this] { GetParam().leave(*this); };
  // The update comes after its frame's physics step, so a disabled or moved collider is noticed
  // only by the second frame's step.
  steps(2);
  EXPECT_EQ(take(), GetParam().heard);
  const size_t colliders = world.colliderCount();
  steps(5);
  // Five more steps must neither repeat the exit nor bring a new enter.
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.touchingPairCount(), 0u);
  EXPECT_LE(world.colliderCount(), colliders);
}

// The ball hears its exit only where its collider still exists and its object is active. With
// destroyCollider the ball object and its recorder live on, yet only the gate is told.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveWhileTouching,
    ::testing::Values(
        // Noticed by the next step; a disabled collider's behaviours still listen.
        LeaveCase{"disableCollider", [](LeavingTheWorld& t) { t.ballCollider->setEnabled(false); },
                  {"gate:triggerExit:ball", "ball:triggerExit:gate"}},
        LeaveCase{"deactivateObject", [](LeavingTheWorld& t) { t.ball->setActive(false); }, {"gate:triggerExit:ball"}},
        LeaveCase{"moveUnderInactiveParent", [](LeavingTheWorld& t) { t.ball->setParent(t.shelf); },
                  {"gate:triggerExit:ball"}},
        LeaveCase{"moveToIgnoredLayer", [](LeavingTheWorld& t) { t.ball->setLayer(LeavingTheWorld::kIgnoredLayer); },
                  {"gate:triggerExit:ball", "ball:triggerExit:gate"}},
        // Deleted at the end of the frame, before any step could notice: closed just before.
        LeaveCase{"destroyCollider", [](LeavingTheWorld& t) { destroy(t.ballCollider); }, {"gate:triggerExit:ball"}},
        LeaveCase{"destroyObject", [](LeavingTheWorld& t) { destroy(t.ball); }, {"gate:triggerExit:ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeavingTheWorld, DisabledColliderExitsAtTheNextStepAndReentersWhenEnabled) {
  ballCollider->setEnabled(false);
  // The change was made between frames, so a single step is enough to notice it.
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerExit:ball", "ball:triggerExit:gate"}));
  ballCollider->setEnabled(true);
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerEnter:ball", "ball:triggerEnter:gate"}));
}

TEST_F(LeavingTheWorld, DeactivatedObjectIsNotToldButItsPartnerIs) {
  ball->setActive(false);
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerExit:ball"}));
  ball->setActive(true);
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerEnter:ball", "ball:triggerEnter:gate"}));
}

TEST_F(LeavingTheWorld, ColliderBackOnATouchingLayerOrUnderAnActiveParentEntersAgain) {
  ball->setLayer(kIgnoredLayer);
  steps(1);
  ball->setLayer(0);
  steps(1);
  // count() leaves the journal as it is, so the totals grow from 1 here to 2 below. The enter from
  // SetUp was already taken and is not among them.
  EXPECT_EQ(count("gate:triggerEnter:ball"), 1);
  ball->setParent(shelf);
  steps(1);
  ball->setParent(gate);
  steps(1);
  EXPECT_EQ(count("gate:triggerEnter:ball"), 2);
}

// Touching is judged at the step, not at each setEnabled call, so two calls that cancel out leave
// neither an exit nor a second enter.
TEST_F(LeavingTheWorld, DisabledAndEnabledAgainBeforeAStepChangesNothing) {
  ballCollider->setEnabled(false);
  ballCollider->setEnabled(true);
  steps(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(LeavingTheWorld, DestroyedPartnerIsStillReadableInTheExit) {
  std::string seenName;
  // The recorder writes its entry before calling this hook, so the last entry is the message being
  // handled, with the partner's name already read from it.
  gate->getComponent<Recorder>()->then = [&](Recorder&, const std::string& message) {
    if (message == "triggerExit") seenName = journal.back();
  };
  actions->onUpdate = [this] { destroy(ball); };
  steps(1);
  EXPECT_EQ(seenName, "gate:triggerExit:ball");
}

// Passes destruction on: the victim is requested from inside onDestroy, while the destroy phase is
// already running.
class DestroysOnDestroy : public Behaviour {
 public:
  explicit DestroysOnDestroy(SceneObject* victim) : victim_(victim) {}

 protected:
  void onDestroy() override { destroy(victim_.get()); }

 private:
  Handle<SceneObject> victim_;
};

TEST_F(LeavingTheWorld, ColliderDestroyedDuringTheDestroyPhaseStillClosesItsPairs) {
  // Requested after the end-of-frame pass, so the collider's own destroy message closes them.
  SceneObject* chain = object("chain", {5, 5, 5});
  chain->addComponent<DestroysOnDestroy>(ball);
  // Only the chain is requested during the update. The ball's request follows from the chain's
  // onDestroy, and its exit must still arrive within this same frame.
  actions->onUpdate = [chain] { destroy(chain); };
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerExit:ball"}));
  steps(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, BulletDestroyedByTheFirstTriggerReachesNoOther) {
  // Both triggers lie on one step of the bullet's flight; the first one's message destroys it.
  SceneObject* first = object("first", {0, 0, 0});
  sphere(first, 0.3f, true);
  SceneObject* second = object("second", {0, 0, 0.5f});
  sphere(second, 0.3f, true);
  SceneObject* bullet = object("bullet", {0, 0, -0.5f});
  sphere(bullet, 0.08f);
  // One step covers 0.8, from z = -0.5 to 0.3. The radii add up to 0.38, so the first trigger is
  // met at z = -0.38 and the second at z = 0.12.
  body(bullet, {0, 0, 40});
  record(first)->then = [bullet](Recorder&, const std::string& message) {
    if (message == "triggerEnter") destroy(bullet);
  };
  record(second);
  record(bullet);
  steps(1);
  // The first trigger hears its enter and the closing exit. The bullet's own enter is dropped too,
  // as it was destroyed before its turn.
  EXPECT_EQ(take(), (Journal{"first:triggerEnter:bullet", "first:triggerExit:bullet"}));
  steps(3);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.colliderCount(), 2u);
}

TEST_F(PhysicsTest, BulletDestroyedInFixedUpdateOfItsStepHearsNothing) {
  SceneObject* gate = object("gate", {0, 0, 0});
  sphere(gate, 0.35f, true);
  record(gate);
  SceneObject* bullet = object("bullet", {0, 0, -2.0f});
  sphere(bullet, 0.08f);
  body(bullet, {0, 0, 40});
  record(bullet);
  auto* action = bullet->addComponent<Action>();
  steps(1);  // starts the behaviours; the bullet is still short of the gate
  EXPECT_TRUE(journal.empty());
  // The bullet is now at z = -1.2 and the next step would carry it to -0.4, past first touch at
  // -0.43. The request comes in that step's fixed update, so even the gate must stay silent.
  action->onFixedUpdate = [bullet] { destroy(bullet); };
  steps(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, ExceptionInAListenerIsLoggedAndOthersStillHear) {
  SceneObject* gate = object("gate", {0, 0, 0});
  sphere(gate, 1, true);
  record(gate)->then = [](Recorder&, const std::string&) { throw std::runtime_error("listener failed"); };
  SceneObject* ball = object("ball", {0, 0, 0});
  sphere(ball, 0.5f);
  body(ball)->setKinematic(true);
  record(ball);
  LogCapture log;
  steps(1);
  // The gate's entry is there because it was written before the hook threw; the ball's shows that
  // delivery went on.
  EXPECT_EQ(take(), (Journal{"gate:triggerEnter:ball", "ball:triggerEnter:gate"}));
  // Fatal, since the lines below read the first record.
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].type, LogType::Exception);
  EXPECT_NE(log.records[0].message.find("listener failed"), std::string::npos);
}

}  // namespace
}  // namespace kiosa::test
