// Colliders and bodies coming and going in numbers: the broad phase carrying its order across
// calls whose entries change, and the world's lists keeping registration order, body links and
// ignored pairs right while members leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/broad_phase.h"
#include "physics_fixture.h"

namespace kiosa::test {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs allOverlapping(const std::vector<BroadPhaseEntry>& e) {
  Pairs out;
  for (int i = 0; i < int(e.size()); ++i)
    for (int j = i + 1; j < int(e.size()); ++j)
      if (e[size_t(i)].bounds.overlaps(e[size_t(j)].bounds)) out.emplace_back(i, j);
  return out;
}

struct Churn {
  const char* name;
  int arrive;  // entries added before each call
  int leave;   // entries removed before each call (from the middle)
};

class BroadPhaseChurn : public ::testing::TestWithParam<Churn> {};

TEST_P(BroadPhaseChurn, MatchesAllOverlappingPairsWhileEntriesComeAndGo) {
  const Churn churn = GetParam();
  Random random(3);
  static int ids[4096];
  int nextId = 0;
  std::vector<BroadPhaseEntry> entries;
  auto add = [&] {
    const Vec3 c{random.range(0.0f, 20.0f), random.range(0.0f, 2.0f), random.range(0.0f, 20.0f)};
    const Vec3 h = Vec3::one() * random.range(0.2f, 0.9f);
    entries.push_back({{c - h, c + h}, &ids[nextId], nextId, 0});
    ++nextId;
  };
  for (int i = 0; i < 200; ++i) add();
  const uint32_t noneIgnored[kLayerCount] = {};
  BroadPhase broad;
  Pairs found;
  for (int call = 0; call < 15; ++call) {
    broad.findPairs(entries, noneIgnored, found);
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, allOverlapping(entries)) << churn.name << " call " << call;
    for (BroadPhaseEntry& e : entries)
      e.bounds = e.bounds.translated({random.range(-0.2f, 0.2f), 0, random.range(-0.2f, 0.2f)});
    for (int k = 0; k < churn.leave && entries.size() > 2; ++k)
      entries.erase(entries.begin() + std::ptrdiff_t(entries.size() / 3));
    for (int k = 0; k < churn.arrive; ++k) add();
    if (call % 4 == 3) std::swap(entries.front(), entries.back());
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, BroadPhaseChurn,
                         ::testing::Values(Churn{"few_come", 3, 0}, Churn{"few_go", 0, 3}, Churn{"both", 4, 4},
                                           Churn{"many_come", 90, 0}, Churn{"many_go", 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

class WorldChurnTest : public PhysicsTest {};

// More than half the colliders leave, so the list closes its holes; the rest keep registration
// order (ray hits at equal distance come in that order) and keep colliding.
TEST_F(WorldChurnTest, SurvivorsKeepRegistrationOrderAfterMostLeave) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 12; ++i) {
    SceneObject* o = object("o" + std::to_string(i), {0, 0, 5});
    box(o, {1, 1, 1});
    objects.push_back(o);
  }
  for (int i = 0; i < 12; ++i)
    if (i % 4 != 1) destroy(objects[size_t(i)]);
  steps(1);
  EXPECT_EQ(world.colliderCount(), 3u);
  const std::vector<RaycastHit> hits = world.raycastAll(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "o1");
  EXPECT_EQ(hits[1].collider->name(), "o5");
  EXPECT_EQ(hits[2].collider->name(), "o9");

  SceneObject* mover = object("mover", {0, 0, 5});
  sphere(mover, 0.2f, true);
  body(mover);
  record(mover);
  steps(1);
  EXPECT_EQ(count("mover:triggerEnter:o1"), 1);
  EXPECT_EQ(count("mover:triggerEnter:o9"), 1);
}

// More than half the bodies leave, so their list closes its holes: what the world keeps of each
// survivor (velocity, last position) and its colliders' way to it move along.
TEST_F(WorldChurnTest, SurvivingBodiesKeepTheirStateAndTheirCollidersAfterMostLeave) {
  std::vector<SceneObject*> leaving;
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = object("gone" + std::to_string(i), {float(i) * 10, 50, 0});
    sphere(o, 0.5f);
    body(o, {float(i) + 1, 0, 0});
    leaving.push_back(o);
  }
  SceneObject* runner = object("runner", {0, 0, 0});
  sphere(runner, 0.5f, true);
  RigidBody* runnerBody = body(runner, {5, 0, 0});
  record(runner);
  SceneObject* carried = object("carried", {0, -20, 0});
  sphere(carried, 0.5f, true);
  RigidBody* carriedBody = body(carried);
  carriedBody->setKinematic(true);
  record(carried);
  box(object("gate", {1.5f, 0, 0}), {1, 4, 4});
  box(object("post", {0.5f, -20, 0}), {0.2f, 4, 4});
  steps(1);
  for (SceneObject* o : leaving) destroy(o);
  steps(1);
  ASSERT_EQ(world.bodyCount(), 2u);
  EXPECT_EQ(runnerBody->velocity(), (Vec3{5, 0, 0}));
  EXPECT_NEAR(runner->transform().position().x, 0.2f, 1e-5f);

  carried->transform().setPosition({0.3f, -20, 0});
  steps(1);
  EXPECT_NEAR(carriedBody->velocity().x, 0.3f / kStep, 1e-3f);
  steps(3);
  EXPECT_EQ(take(), (Journal{"carried:triggerEnter:post", "runner:triggerEnter:gate"}));
}

// The world counts the bodies each object holds: one of two leaving still leaves a body there,
// a body gone before any collider looked for it is no body to find, and a body that comes is
// found by the colliders below it.
TEST_F(WorldChurnTest, ColliderFindsTheBodiesThatAreLeftAsTheyComeAndGo) {
  SceneObject* root = object("root", {0, 0, 0});
  RigidBody* rootBody = body(root);
  SceneObject* mid = object("mid", {0, 0, 0}, root);
  RigidBody* first = body(mid);
  RigidBody* second = body(mid);
  SphereCollider* leaf = sphere(object("leaf", {0, 0, 0}, mid), 0.5f);
  EXPECT_EQ(leaf->attachedRigidBody(), first);
  destroy(first);
  steps(1);
  EXPECT_EQ(leaf->attachedRigidBody(), second);
  destroy(second);
  steps(1);
  EXPECT_EQ(leaf->attachedRigidBody(), rootBody);

  SceneObject* brief = object("brief", {0, 0, 0}, mid);
  SphereCollider* below = sphere(object("below", {0, 0, 0}, brief), 0.5f);
  destroy(body(brief));
  steps(1);
  EXPECT_EQ(below->attachedRigidBody(), rootBody);
  EXPECT_EQ(leaf->attachedRigidBody(), rootBody);

  // A body that comes sends the colliders below it that already linked looking again.
  RigidBody* late = body(mid);
  steps(1);
  EXPECT_EQ(below->attachedRigidBody(), late);
  EXPECT_EQ(leaf->attachedRigidBody(), late);
}

// A body that goes hands its colliders to the next body above; a collider that goes takes its
// ignored pairs with it while its partner keeps the others.
TEST_F(WorldChurnTest, BodyAndIgnoredPairsFollowDestruction) {
  SceneObject* root = object("root", {0, 0, 0});
  RigidBody* rootBody = body(root);
  SceneObject* mid = object("mid", {0, 0, 0}, root);
  RigidBody* midBody = body(mid);
  SphereCollider* leaf = sphere(object("leaf", {0, 0, 0}, mid), 0.5f);
  EXPECT_EQ(leaf->attachedRigidBody(), midBody);
  destroy(midBody);
  steps(1);
  EXPECT_EQ(leaf->attachedRigidBody(), rootBody);

  SceneObject* a = object("a", {3, 0, 0});
  SphereCollider* ca = sphere(a, 0.5f, true);
  body(a);
  record(a);
  SceneObject* b = object("b", {3, 0, 0});
  SphereCollider* cb = sphere(b, 0.5f);
  SceneObject* c = object("c", {3, 0, 0});
  SphereCollider* cc = sphere(c, 0.5f);
  world.ignoreCollision(*ca, *cb);
  world.ignoreCollision(*ca, *cc);
  EXPECT_TRUE(world.getIgnoreCollision(*cc, *ca));
  destroy(b);
  steps(1);
  EXPECT_TRUE(world.getIgnoreCollision(*ca, *cc));
  world.ignoreCollision(*ca, *cc, false);
  steps(1);
  EXPECT_EQ(take(), (Journal{"a:triggerEnter:c"}));
}

}  // namespace
}  // namespace kiosa::test
