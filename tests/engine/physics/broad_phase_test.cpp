// The broad phase against a brute-force pairing, across calls that keep, move, reorder and
// change the entries, and in a crowd standing in columns; and the caches colliders keep of
// their body and world shape.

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

Pairs bruteForce(const std::vector<BroadPhaseEntry>& e, const uint32_t* ignored) {
  Pairs out;
  for (int i = 0; i < int(e.size()); ++i)
    for (int j = i + 1; j < int(e.size()); ++j) {
      const BroadPhaseEntry &a = e[size_t(i)], &b = e[size_t(j)];
      if (a.body < 0 && b.body < 0) continue;
      if (a.body >= 0 && a.body == b.body) continue;
      if ((ignored[a.layer] >> b.layer) & 1u) continue;
      if (a.bounds.overlaps(b.bounds)) out.emplace_back(i, j);
    }
  return out;
}

/// The layer matrix with layers a and b ignoring each other.
struct IgnoredLayers {
  uint32_t masks[kLayerCount] = {};
  IgnoredLayers(int a, int b) {
    masks[a] = maskOf(b);
    masks[b] = maskOf(a);
  }
};

Pairs sorted(Pairs p) {
  std::sort(p.begin(), p.end());
  return p;
}

struct Scene {
  const char* name;
  Vec3 spread;  // entries spread over this box; a flat one makes a column or a row
  int count;
};

class BroadPhaseScenes : public ::testing::TestWithParam<Scene> {};

TEST_P(BroadPhaseScenes, FindsExactlyTheBruteForcePairsAsEntriesMoveAndChange) {
  const Scene scene = GetParam();
  Random random(11);
  static int ids[512];
  std::vector<BroadPhaseEntry> entries;
  for (int i = 0; i < scene.count; ++i) {
    const Vec3 c{random.range(0.0f, scene.spread.x), random.range(0.0f, scene.spread.y), random.range(0.0f, scene.spread.z)};
    const Vec3 h = Vec3::one() * random.range(0.1f, 0.8f);
    entries.push_back({{c - h, c + h}, &ids[i], i % 5 == 0 ? -1 : i / 3, i % 4});
  }
  entries.push_back({{Vec3::one() * -geom::kUnbounded, Vec3::one() * geom::kUnbounded}, &ids[511], -1, 0});  // a plane
  const IgnoredLayers layers(1, 2);
  const uint32_t* ignored = layers.masks;

  BroadPhase broad;
  Pairs found;
  for (int call = 0; call < 12; ++call) {
    broad.findPairs(entries, ignored, found);
    ASSERT_EQ(sorted(found), bruteForce(entries, ignored)) << scene.name << " call " << call;
    for (BroadPhaseEntry& e : entries) {  // a step of motion, enough to reorder neighbours
      const Vec3 d{random.range(-0.3f, 0.3f), random.range(-0.3f, 0.3f), random.range(-0.3f, 0.3f)};
      if (e.bounds.size().x < geom::kUnbounded) e.bounds = e.bounds.translated(d);
    }
    if (call == 5) entries.erase(entries.begin() + 3);                        // an entry leaves
    if (call == 8) std::swap(entries[0], entries[entries.size() / 2]);        // same entries, other places
  }
}

INSTANTIATE_TEST_SUITE_P(Spreads, BroadPhaseScenes,
                         ::testing::Values(Scene{"cloud", {10, 10, 10}, 150}, Scene{"columns along x", {0.5f, 2, 40}, 120},
                                           Scene{"rows along z", {40, 2, 0.5f}, 120}, Scene{"tiny", {1, 1, 1}, 3}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// A level's crowd stands in columns and rows of equal coordinates; neighbours in a row touch
// and those in a column do not. Bullets sweep long bounds through it; the ground, a plane and an
// entry far beyond the grid's range are too large for any cell.
TEST(BroadPhaseCrowd, ColumnsAndRowsGiveExactlyTheBruteForcePairs) {
  constexpr int kColumns = 20, kRows = 25, kBullets = 30;
  std::vector<int> ids(kColumns * kRows + kBullets + 3);
  std::vector<BroadPhaseEntry> entries;
  auto add = [&](Bounds b, int body, int layer) { entries.push_back({b, &ids[entries.size()], body, layer}); };
  add({{-20, -1, -5}, {20, 0.01f, 35}}, -1, 0);  // the ground
  for (int i = 0; i < kColumns * kRows; ++i) {
    const Vec3 c{float(i % kColumns) - 10, 0.9f, 10 + float(i / kColumns) * 1.5f};
    add({c - Vec3{0.52f, 0.91f, 0.36f}, c + Vec3{0.52f, 0.91f, 0.36f}}, i, i % 7 == 0 ? 3 : 0);
  }
  Random random(5);
  for (int i = 0; i < kBullets; ++i) {
    const Vec3 c{random.range(-10.0f, 10.0f), random.range(0.2f, 1.6f), random.range(0.0f, 45.0f)};
    add({c - Vec3{0.1f, 0.1f, 0.9f}, c + Vec3{0.1f, 0.1f, 0.1f}}, kColumns * kRows + i, 1);
  }
  add({Vec3::one() * -geom::kUnbounded, Vec3::one() * geom::kUnbounded}, -1, 2);  // a plane
  add({Vec3{1e12f, 0, 0}, Vec3{1e12f + 1, 1, 1}}, 9999, 0);                    // finite, far away
  const IgnoredLayers layers(1, 3);
  const uint32_t* ignored = layers.masks;

  BroadPhase broad;
  Pairs found;
  for (int call = 0; call < 3; ++call) {
    broad.findPairs(entries, ignored, found);
    const Pairs expected = bruteForce(entries, ignored);
    EXPECT_GT(expected.size(), size_t(kColumns * kRows * 2)) << "the crowd touches the ground and its row";
    ASSERT_EQ(sorted(found), expected) << "call " << call;
    for (size_t i = 1; i < entries.size() - 2; ++i) entries[i].bounds = entries[i].bounds.translated({0, 0, -0.37f});
  }
}

using ColliderCacheTest = PhysicsTest;

TEST_F(ColliderCacheTest, WorldShapeFollowsTheParentChainAndTheSettings) {
  SceneObject* parent = object("parent", {0, 0, 0});
  SceneObject* child = object("child", {1, 0, 0}, parent);
  SphereCollider* c = sphere(child, 0.5f);
  EXPECT_EQ(c->cachedWorldShape().a, (Vec3{1, 0, 0}));
  parent->transform().setPosition({0, 5, 0});
  EXPECT_EQ(c->cachedWorldShape().a, (Vec3{1, 5, 0}));
  parent->transform().setLocalScale({2, 2, 2});
  EXPECT_FLOAT_EQ(c->cachedWorldShape().radius, 1.0f);
  c->setRadius(0.25f);
  EXPECT_FLOAT_EQ(c->cachedWorldShape().radius, 0.5f);
  c->setCenter({0, 1, 0});
  EXPECT_EQ(c->cachedWorldShape().a, c->worldShape().a);
  SceneObject* other = object("other", {-3, 0, 0});
  child->setParent(other, false);  // keeps the local placement, so the world one changes
  EXPECT_EQ(c->cachedWorldShape().a, c->worldShape().a);
  EXPECT_EQ(c->bounds().min, c->worldShape().bounds().min);
}

TEST_F(ColliderCacheTest, BodyLinkFollowsBodiesAndReparenting) {
  SceneObject* a = object("a", {0, 0, 0});
  SceneObject* b = object("b", {0, 0, 0});
  SceneObject* child = object("child", {0, 0, 0}, a);
  SphereCollider* c = sphere(child, 0.5f);
  EXPECT_EQ(c->attachedRigidBody(), nullptr);
  RigidBody* bodyA = body(a);
  EXPECT_EQ(c->attachedRigidBody(), bodyA);
  RigidBody* bodyB = body(b);
  child->setParent(b);
  EXPECT_EQ(c->attachedRigidBody(), bodyB);
  RigidBody* own = body(child);
  EXPECT_EQ(c->attachedRigidBody(), own);
  destroy(own);
  steps(1);  // deleted at the end of the frame
  EXPECT_EQ(c->attachedRigidBody(), bodyB);
  (void)bodyA;
}

}  // namespace
}  // namespace kiosa::test
