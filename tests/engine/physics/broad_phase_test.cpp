// The broad phase against a brute-force pairing, across calls that keep, move, reorder and
// change the entries, and in a crowd standing in columns; and the caches colliders keep of
// their body and world shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/broad_phase.h"
#include "brute_force_pairs.h"
#include "physics_fixture.h"

namespace kiosa::test {
namespace {

/// The layer matrix with layers a and b ignoring each other.
struct IgnoredLayers {
  uint32_t masks[kLayerCount] = {};
  IgnoredLayers(int a, int b) {
    masks[a] = maskOf(b);
    masks[b] = maskOf(a);
  }
};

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
    entries.push_back({{c - h, c + h}, &ids[i], i % 5 == 0 ? -1 : i / 3, i % 4, i % 3 != 1});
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
    if (i % 11 == 0) entries.back().reacts = false;  // a solid kinematic member meets only what reacts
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

// A dense crowd on layers that meet only bullets (each also ignoring itself), and layer matrices
// with more distinct kinds of entry than the sweep keeps skip lists for.
TEST(BroadPhaseLayers, DenseSelfIgnoringCrowdsAndManyLayerKindsGiveTheBruteForcePairs) {
  struct Case {
    const char* name;
    int layers;        // entries cycle through layers 0..layers-1
    bool crowdLayers;  // layers 0 and 1 ignore themselves and each other; 2 meets them
  };
  const Case cases[] = {{"crowd and bullets", 3, true}, {"many kinds", 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t ignored[kLayerCount] = {};
    if (c.crowdLayers) {
      ignored[0] = ignored[1] = maskOf(0) | maskOf(1);
    } else {
      for (int l = 0; l < c.layers; ++l) {  // every layer ignores a different one: distinct kinds
        ignored[l] |= maskOf((l + 1) % c.layers);
        ignored[(l + 1) % c.layers] |= maskOf(l);
      }
    }
    Random random(3);
    static int ids[400];
    std::vector<BroadPhaseEntry> entries;
    for (int i = 0; i < 400; ++i) {
      const Vec3 p{random.range(0.0f, 3.0f), random.range(0.0f, 2.0f), random.range(0.0f, 6.0f)};
      const Vec3 h = Vec3::one() * random.range(0.1f, 0.4f);
      entries.push_back({{p - h, p + h}, &ids[i], i % 9 == 0 ? -1 : i, i % c.layers, i % 4 != 0});
    }
    BroadPhase broad;
    Pairs found;
    for (int call = 0; call < 3; ++call) {
      broad.findPairs(entries, ignored, found);
      ASSERT_EQ(sorted(found), bruteForce(entries, ignored)) << "call " << call;
      for (BroadPhaseEntry& e : entries) e.bounds = e.bounds.translated({0, 0, random.range(-0.2f, 0.2f)});
    }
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

/// The world shape a collider should have, worked out from the transform's point and direction
/// conversions (uniform scales only), with no cache of the collider involved.
geom::Shape expectedShape(const Collider& c) {
  const Transform& t = c.transform();
  const float scale = std::fabs(t.lossyScale().x);
  const Vec3 centre = t.transformPoint(c.center());
  if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) return geom::Shape::sphere(centre, s->radius() * scale);
  if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) return geom::Shape::box(centre, t.rotation(), b->size() * (scale * 0.5f));
  if (const auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
    const Vec3 axis = k->direction() == CapsuleCollider::Axis::X   ? Vec3::right()
                      : k->direction() == CapsuleCollider::Axis::Y ? Vec3::up()
                                                                   : Vec3::forward();
    const Vec3 half = axis * (k->height() * 0.5f - k->radius());
    return geom::Shape::capsule(t.transformPoint(c.center() - half), t.transformPoint(c.center() + half), k->radius() * scale);
  }
  return geom::Shape::plane(centre, t.up());
}

void expectNear(Vec3 got, Vec3 want) { EXPECT_NEAR((got - want).length(), 0, 1e-4f) << got.x << " " << got.y << " " << got.z; }

void expectShape(const Collider& c) {
  const geom::Shape& got = c.cachedWorldShape();
  const geom::Shape want = expectedShape(c);
  expectNear(got.a, want.a);
  expectNear(got.b, want.b);
  EXPECT_NEAR(got.radius, want.radius, 1e-5f);
  expectNear(got.halfExtents, want.halfExtents);
  expectNear(got.normal, want.normal);
  const Vec3 probe{0.3f, 0.7f, -0.2f};
  expectNear(got.rotation * probe, want.rotation * probe);
}

struct ShapeChange {
  const char* name;
  void (*apply)(SceneObject& grandparent, SceneObject& parent, Collider& c);
};

// Each collider kind under a grandparent and a parent, its cached shape read after every one of
// a run of changes: moves alone must carry the shape, turns and scales anywhere above it must
// rebuild its orientation, and the collider's own settings must reach it while it also moves.
TEST_F(ColliderCacheTest, WorldShapeOfEveryKindFollowsMovesTurnsScalesAndSettings) {
  const ShapeChange changes[] = {
      {"parent moves", [](SceneObject&, SceneObject& p, Collider&) { p.transform().translate({0.5f, -1, 2}); }},
      {"grandparent moves", [](SceneObject& g, SceneObject&, Collider&) { g.transform().translate({-3, 0, 1}); }},
      {"grandparent turns", [](SceneObject& g, SceneObject&, Collider&) { g.transform().rotate({0, 40, 0}); }},
      {"both move", [](SceneObject& g, SceneObject& p, Collider&) {
         g.transform().translate({1, 1, 1});
         p.transform().translate({0, 0.25f, 0});
       }},
      {"parent turns", [](SceneObject&, SceneObject& p, Collider&) { p.transform().rotate({30, 0, 10}); }},
      {"grandparent scales", [](SceneObject& g, SceneObject&, Collider&) { g.transform().setLocalScale({2, 2, 2}); }},
      {"collider's object moves", [](SceneObject&, SceneObject&, Collider& c) { c.transform().translate({0.1f, 0, 0}); }},
      {"centre changes while moving", [](SceneObject&, SceneObject& p, Collider& c) {
         c.setCenter({0, 0.4f, 0.2f});
         p.transform().translate({0, 0, -1});
       }},
      {"collider's object turns", [](SceneObject&, SceneObject&, Collider& c) { c.transform().rotate({0, 0, 70}); }},
      {"settings change while moving", [](SceneObject&, SceneObject& p, Collider& c) {
         if (auto* s = dynamic_cast<SphereCollider*>(&c)) s->setRadius(0.8f);
         if (auto* b = dynamic_cast<BoxCollider*>(&c)) b->setSize({1, 3, 0.5f});
         if (auto* k = dynamic_cast<CapsuleCollider*>(&c)) k->setDirection(CapsuleCollider::Axis::X);
         p.transform().translate({2, 0, 0});
       }},
      {"parent moves last", [](SceneObject&, SceneObject& p, Collider&) { p.transform().translate({-0.5f, 0, 0.5f}); }},
  };
  SceneObject* grandparent = object("grandparent", {1, 2, 3});
  SceneObject* parent = object("parent", {0, 1, 0}, grandparent);
  std::vector<Collider*> colliders;
  for (int kind = 0; kind < 4; ++kind) {
    SceneObject* o = object("collider", {0.5f, 0, -0.5f}, parent);
    if (kind == 0) colliders.push_back(sphere(o, 0.3f));
    if (kind == 1) colliders.push_back(box(o, {1, 2, 1}));
    if (kind == 2) colliders.push_back(capsule(o, 0.25f, 1.5f));
    if (kind == 3) colliders.push_back(o->addComponent<PlaneCollider>());
  }
  for (Collider* c : colliders) expectShape(*c);
  for (const ShapeChange& change : changes) {
    SCOPED_TRACE(change.name);
    for (Collider* c : colliders) change.apply(*grandparent, *parent, *c);
    for (Collider* c : colliders) expectShape(*c);
  }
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
