#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

// A unit sphere body crossing a trigger at 5 units/s hears one enter and one exit, as does
// the trigger, whatever the trigger's shape.
enum class TriggerShape { Sphere, Box, Capsule };

struct CrossingCase {
  const char* name;
  TriggerShape shape;
};

class TriggerCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossing, EntersOnceAndExitsOnce) {
  SceneObject* gate = object("gate", {0, 0, 0});
  switch (GetParam().shape) {
    case TriggerShape::Sphere: sphere(gate, 1.0f, true); break;
    case TriggerShape::Box: box(gate, {2, 2, 2}, true); break;
    case TriggerShape::Capsule: capsule(gate, 1.0f, 3.0f, true); break;
  }
  record(gate);
  SceneObject* ball = object("ball", {0, 0, -3.95f});
  sphere(ball, 0.5f);
  body(ball, {0, 0, 5});
  record(ball);

  // 0.1 per step. The surfaces meet after 2.45 units, during step 25; the ball is clear of the
  // gate after 5.45 units, during step 55, so step 56 is the first that touches nothing.
  steps(24);
  EXPECT_TRUE(journal.empty());
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerEnter:ball", "ball:triggerEnter:gate"}));
  steps(30);
  EXPECT_TRUE(take().empty());
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerExit:ball", "ball:triggerExit:gate"}));
  steps(20);
  EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerCrossing,
                         ::testing::Values(CrossingCase{"sphere", TriggerShape::Sphere},
                                           CrossingCase{"box", TriggerShape::Box},
                                           CrossingCase{"capsule", TriggerShape::Capsule}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AStepRunFromAListenerDoesNotMixUpTheEntersStillOwed) {
  // Three balls enter a gate in one step. The gate's first enter switches the first ball's
  // collider off and runs a step, which drops that pair and moves the others in the tracker's
  // list. The enters still owed reach their own pairs, so each of those exits later.
  SceneObject* gate = object("gate", {0, 0, 0});
  box(gate, {4, 2, 2}, true);
  Recorder* heard = record(gate);
  SphereCollider* first = nullptr;
  const char* names[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* ball = object(names[i], {static_cast<float>(i - 1) * 0.75f, 0, -3.95f});
    SphereCollider* c = sphere(ball, 0.25f);
    if (!first) first = c;
    body(ball, {0, 0, 5});
  }
  heard->then = [&](Recorder&, const std::string&) {
    if (journal.back() != "gate:triggerEnter:a") return;
    first->setEnabled(false);
    world.step(kStep);
  };
  steps(30);
  EXPECT_EQ(take(), (Journal{"gate:triggerEnter:a", "gate:triggerEnter:b", "gate:triggerEnter:c",
                             "gate:triggerExit:a"}));
  steps(40);
  EXPECT_EQ(take(), (Journal{"gate:triggerExit:b", "gate:triggerExit:c"}));
}

TEST_F(PhysicsTest, AnObjectWithoutListenersHearsOnceOneIsAdded) {
  // The gate has no listener while the ball enters; one added afterwards hears the exit.
  SceneObject* gate = object("gate", {0, 0, 0});
  sphere(gate, 1.0f, true);
  SceneObject* ball = object("ball", {0, 0, -3.95f});
  sphere(ball, 0.5f);
  body(ball, {0, 0, 5});
  record(ball);
  steps(25);
  EXPECT_EQ(take(), (Journal{"ball:triggerEnter:gate"}));
  record(gate);
  steps(30);
  EXPECT_TRUE(take().empty());
  steps(1);
  EXPECT_EQ(take(), (Journal{"gate:triggerExit:ball", "ball:triggerExit:gate"}));
}

// A bullet (radius 0.08) launched like the game's, with an acceleration of 2000 for one step
// (40 units/s), travels 0.8 per step: more than the chord of a 0.35 trigger capsule it grazes.
// Each start phase within a step and each sideways offset that touches gives exactly one enter.
struct BulletCase {
  float sideways;  // distance of the flight line from the capsule's axis
  bool touches;
};

class FastBullet : public PhysicsTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(FastBullet, NeverPassesThroughATriggerUnseen) {
  const BulletCase c = GetParam();
  SceneObject* enemy = object("enemy", {0, 0.9f, 0});
  capsule(enemy, 0.35f, 1.8f, true);
  record(enemy);
  for (int phase = 0; phase < 16; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    SceneObject* bullet = object("bullet", {c.sideways, 1.0f, -6.0f + 0.05f * static_cast<float>(phase)});
    sphere(bullet, 0.08f);
    RigidBody* rb = body(bullet);
    rb->addForce(Vec3::forward() * 2000.0f, ForceMode::Acceleration);
    record(bullet);
    steps(20);  // 16 units of flight
    EXPECT_FLOAT_EQ(rb->velocity().z, 40.0f);
    EXPECT_EQ(count("enemy:triggerEnter:bullet"), c.touches ? 1 : 0);
    EXPECT_EQ(count("bullet:triggerEnter:enemy"), c.touches ? 1 : 0);
    EXPECT_EQ(count("enemy:triggerExit:bullet"), c.touches ? 1 : 0);
    EXPECT_EQ(count("bullet:triggerExit:enemy"), c.touches ? 1 : 0);
    take();
    destroy(bullet);
    steps(1);
    EXPECT_TRUE(take().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Offsets, FastBullet,
                         ::testing::Values(BulletCase{0.0f, true}, BulletCase{0.2f, true}, BulletCase{0.35f, true},
                                           BulletCase{0.42f, true}, BulletCase{0.44f, false},
                                           BulletCase{1.0f, false}));

TEST_F(PhysicsTest, BulletGrazingATriggerIsSeenAlthoughNoStepEndsInsideIt) {
  // The chord at 0.42 from the axis is 2 * sqrt(0.43^2 - 0.42^2) = 0.18 long: without swept
  // detection a bullet stepping 0.8 would miss it for most phases.
  SceneObject* enemy = object("enemy", {0, 0, 0});
  CapsuleCollider* trigger = capsule(enemy, 0.35f, 1.8f, true);
  SceneObject* bullet = object("bullet", {0.42f, 0, -5.0f});
  sphere(bullet, 0.08f);
  body(bullet, {0, 0, 40});
  int stepsEndingInside = 0;
  for (int i = 0; i < 12; ++i) {
    steps(1);
    if (geom::contact(bullet->getComponent<SphereCollider>()->worldShape(), trigger->worldShape()).distance <= 0)
      ++stepsEndingInside;
  }
  EXPECT_EQ(stepsEndingInside, 0);
  record(enemy);  // too late for the messages; read the journal of a fresh run instead
  SceneObject* second = object("second", {0.42f, 0, -5.0f});
  sphere(second, 0.08f);
  body(second, {0, 0, 40});
  steps(12);
  EXPECT_EQ(count("enemy:triggerEnter:second"), 1);
}

// The game's path: a bullet's trigger message names the collider on an enemy's body; the bullet
// checks its tag, finds the enemy on the collider's parent and places a hit at its closest point.
class BulletProbe : public Behaviour, public ICollisionListener {
 public:
  std::vector<std::string> hits;
  std::vector<Vec3> points;
  void onTriggerEnter(Collider& other) override {
    if (!other.compareTag("Player")) return;
    SceneObject* enemy = other.gameObject().parent();
    hits.push_back(enemy ? enemy->name() : "");
    points.push_back(other.closestPoint(transform().position()));
  }
};

TEST_F(PhysicsTest, BulletFindsTheEnemyThroughTheTaggedTriggerOnItsBody) {
  const int bulletLayer = layers().define("bullet");
  SceneObject* enemy = object("prefab_player", {0, 0, 10});
  SceneObject* human = object("human", {0, 0, 10}, enemy);
  human->setTag("Player");
  CapsuleCollider* trigger = capsule(human, 0.35f, 1.8f, true);
  trigger->setCenter({0, 0.9f, 0});
  capsule(object("untagged", {3, 0, 10}), 0.35f, 1.8f, true)->setCenter({0, 0.9f, 0});
  for (float x : {0.0f, 3.0f}) {
    SceneObject* bullet = object("prefab_bullet", {x, 1.0f, 0});
    bullet->setLayer(bulletLayer);
    sphere(bullet, 0.08f);
    body(bullet)->addForce(Vec3::forward() * 2000.0f, ForceMode::Acceleration);
  }
  std::vector<BulletProbe*> probes;
  for (const auto& root : player.world().activeScene().roots())
    if (root->name() == "prefab_bullet") probes.push_back(root->addComponent<BulletProbe>());
  steps(20);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->hits, (std::vector<std::string>{"prefab_player"}));
  EXPECT_TRUE(probes[1]->hits.empty());
  ASSERT_EQ(probes[0]->points.size(), 1u);
  const geom::Shape shape = trigger->worldShape();
  const Vec3 hit = probes[0]->points[0];
  EXPECT_LE((hit - geom::closestOnSegment(shape.a, shape.b, hit)).length(), 0.35f + 1e-4f);  // on or in it
}

TEST_F(PhysicsTest, TriggerPairsNeedARigidBody) {
  SceneObject* a = object("a", {0, 0, 0});
  sphere(a, 1, true);
  record(a);
  SceneObject* b = object("b", {0.5f, 0, 0});
  sphere(b, 1);
  record(b);
  steps(3);
  EXPECT_TRUE(journal.empty());
  body(b)->setKinematic(true);
  steps(1);
  EXPECT_EQ(take(), (Journal{"a:triggerEnter:b", "b:triggerEnter:a"}));
}

TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformEntersAndExits) {
  SceneObject* gate = object("gate", {0, 0, 0});
  box(gate, {1, 1, 1}, true);
  record(gate);
  SceneObject* mover = object("mover", {-3, 0, 0});
  sphere(mover, 0.25f);
  body(mover)->setKinematic(true);
  Journal seen;
  for (float x : {-3.0f, -1.0f, 0.0f, 0.2f, 1.0f, 3.0f}) {
    mover->transform().setPosition({x, 0, 0});
    steps(1);
    for (auto& e : take()) seen.push_back(std::to_string(static_cast<int>(std::lround(x * 10))) + " " + e);
  }
  EXPECT_EQ(seen, (Journal{"0 gate:triggerEnter:mover", "10 gate:triggerExit:mover"}));
}

TEST_F(PhysicsTest, ListenersAddedAndRemovedBetweenCrossingsHearTheirOwnMessages) {
  // The listeners of an object are looked up once and kept while its components stay the same:
  // a listener added later hears the next crossing, one destroyed hears nothing more.
  SceneObject* gate = object("gate", {0, 0, 0});
  box(gate, {1, 1, 1}, true);
  Journal first, second;
  Recorder* early = gate->addComponent<Recorder>(first);
  SceneObject* mover = object("mover", {-3, 0, 0});
  sphere(mover, 0.25f);
  body(mover)->setKinematic(true);
  auto cross = [&](float from, float to) {
    mover->transform().setPosition({0, 0, 0});
    steps(1);
    mover->transform().setPosition({to, 0, 0});
    steps(1);
    mover->transform().setPosition({from, 0, 0});
    steps(1);
  };
  cross(-3, 3);
  gate->addComponent<Recorder>(second);
  cross(-3, 3);
  destroy(early);
  steps(1);
  cross(-3, 3);
  EXPECT_EQ(first, (Journal{"gate:triggerEnter:mover", "gate:triggerExit:mover", "gate:triggerEnter:mover",
                            "gate:triggerExit:mover"}));
  EXPECT_EQ(second, (Journal{"gate:triggerEnter:mover", "gate:triggerExit:mover", "gate:triggerEnter:mover",
                             "gate:triggerExit:mover"}));
}

/// A listener that is a plain component: it has no enabled state, so it always hears.
class PlainListener : public Component, public ICollisionListener {
 public:
  explicit PlainListener(Journal& journal) : journal_(journal) {}
  void onTriggerEnter(Collider& other) override { journal_.push_back("plain:triggerEnter:" + other.name()); }
  void onTriggerExit(Collider& other) override { journal_.push_back("plain:triggerExit:" + other.name()); }

 private:
  Journal& journal_;
};

TEST_F(PhysicsTest, OnlyEnabledBehavioursAmongTheListenersHear) {
  // Whether each listener is a behaviour is kept with the listeners: a disabled one hears
  // nothing until it is enabled again, and a plain component always hears.
  SceneObject* gate = object("gate", {0, 0, 0});
  box(gate, {1, 1, 1}, true);
  Journal onFirst, onSecond, plain;
  Recorder* first = gate->addComponent<Recorder>(onFirst);
  Recorder* second = gate->addComponent<Recorder>(onSecond);
  gate->addComponent<PlainListener>(plain);
  second->setEnabled(false);
  SceneObject* mover = object("mover", {-3, 0, 0});
  sphere(mover, 0.25f);
  body(mover)->setKinematic(true);
  auto cross = [&] {
    mover->transform().setPosition({0, 0, 0});
    steps(1);
    mover->transform().setPosition({3, 0, 0});
    steps(1);
  };
  cross();
  first->setEnabled(false);
  second->setEnabled(true);
  cross();
  const Journal once{"gate:triggerEnter:mover", "gate:triggerExit:mover"};
  EXPECT_EQ(onFirst, once);
  EXPECT_EQ(onSecond, once);
  EXPECT_EQ(plain, (Journal{"plain:triggerEnter:mover", "plain:triggerExit:mover", "plain:triggerEnter:mover",
                            "plain:triggerExit:mover"}));
}

}  // namespace
}  // namespace kiosa::test
