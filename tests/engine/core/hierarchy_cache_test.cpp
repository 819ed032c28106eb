// Values the hierarchy keeps between reads (a transform's world placement, an object's pending
// destruction) must follow every change that reaches them: through a parent, a grandparent, a
// re-parenting or a destroy. Each case warms the caches, changes the tree, then compares against
// values worked out afresh from the local placements.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa::test {
namespace {

/// root(a) > mid > leaf, and a second root (b) with its own child; every level placed off identity.
struct Tree {
  SceneObject* a = SceneObject::create("a");
  SceneObject* mid = SceneObject::create("mid", a);
  SceneObject* leaf = SceneObject::create("leaf", mid);
  SceneObject* sibling = SceneObject::create("sibling", mid);
  SceneObject* b = SceneObject::create("b");
  SceneObject* bChild = SceneObject::create("bChild", b);

  Tree() {
    place(*a, {1, 2, 3}, {10, 20, 30}, {2, 2, 2});
    place(*mid, {0, 1, 0}, {0, 90, 0}, {1, 0.5f, 1});
    place(*leaf, {0.5f, 0, -1}, {45, 0, 0}, {1, 1, 3});
    place(*sibling, {-1, 0, 0}, {0, 0, 15}, {1, 1, 1});
    place(*b, {-4, 0, 2}, {0, -30, 0}, {0.5f, 0.5f, 0.5f});
    place(*bChild, {0, 2, 0}, {5, 5, 5}, {1, 2, 1});
  }
  static void place(SceneObject& o, Vec3 p, Vec3 euler, Vec3 s) {
    o.transform().setLocalPosition(p);
    o.transform().setLocalEulerAngles(euler);
    o.transform().setLocalScale(s);
  }
  /// Reads every world value once, so that each level holds a cached one.
  void warm() const {
    for (const SceneObject* o : {a, mid, leaf, sibling, b, bChild}) {
      (void)o->transform().localToWorldMatrix();
      (void)o->transform().position();
      (void)o->transform().rotation();
      (void)o->transform().lossyScale();
    }
  }
};

/// The world matrix rebuilt from the local placements up the chain, with no cache involved.
Mat4 freshMatrix(const Transform& t) {
  Mat4 m = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

Quat freshRotation(const Transform& t) {
  Quat q = t.localRotation();
  for (const Transform* p = t.parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

void expectFresh(const SceneObject& o) {
  SCOPED_TRACE(o.name());
  const Transform& t = o.transform();
  const Mat4 want = freshMatrix(t);
  const Mat4 got = t.localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << "element " << i;
  const Vec3 p = t.position();
  EXPECT_NEAR(p.x, want.at(0, 3), 1e-4f);
  EXPECT_NEAR(p.y, want.at(1, 3), 1e-4f);
  EXPECT_NEAR(p.z, want.at(2, 3), 1e-4f);
  const Quat q = t.rotation(), wq = freshRotation(t);
  EXPECT_NEAR(std::fabs(q.x * wq.x + q.y * wq.y + q.z * wq.z + q.w * wq.w), 1.0f, 1e-4f);
  const Vec3 probe{0.3f, -2, 5};
  const Vec3 there = t.transformPoint(probe), wantThere = want.transformPoint(probe);
  EXPECT_NEAR((there - wantThere).length(), 0, 1e-3f);
  const Vec3 back = t.inverseTransformPoint(there);
  EXPECT_NEAR((back - probe).length(), 0, 1e-3f);
}

struct Change {
  std::string name;
  std::function<void(Tree&)> apply;
};

class WorldCache : public ::testing::TestWithParam<Change> {
 protected:
  Player player;
};

TEST_P(WorldCache, FollowsTheChange) {
  Tree tree;
  tree.warm();
  GetParam().apply(tree);
  for (const SceneObject* o : {tree.a, tree.mid, tree.leaf, tree.sibling, tree.b, tree.bChild}) expectFresh(*o);
  // A second change after the caches were rebuilt once more.
  tree.a->transform().setLocalPosition({7, -1, 2});
  tree.mid->transform().setLocalEulerAngles({0, 0, 60});
  for (const SceneObject* o : {tree.a, tree.mid, tree.leaf, tree.sibling, tree.b, tree.bChild}) expectFresh(*o);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldCache,
    ::testing::Values(
        Change{"ParentMoves", [](Tree& t) { t.mid->transform().setLocalPosition({3, 3, 3}); }},
        Change{"GrandparentTurns", [](Tree& t) { t.a->transform().setLocalRotation(Quat::euler({0, 0, 77})); }},
        Change{"GrandparentScales", [](Tree& t) { t.a->transform().setLocalScale({1, 4, 1}); }},
        Change{"WorldPositionOfMiddle", [](Tree& t) { t.mid->transform().setPosition({-2, 5, 1}); }},
        Change{"SiblingMovesAndReorders",
               [](Tree& t) {
                 t.sibling->transform().setLocalPosition({9, 9, 9});
                 t.sibling->transform().setAsFirstSibling();
               }},
        Change{"ReparentKeepingLocal", [](Tree& t) { t.mid->setParent(t.b, false); }},
        Change{"ReparentKeepingWorld", [](Tree& t) { t.leaf->setParent(t.bChild, true); }},
        Change{"ReparentToRoot", [](Tree& t) { t.mid->setParent(nullptr, false); }},
        Change{"ReparentThenOldParentMoves",
               [](Tree& t) {
                 t.leaf->setParent(t.b, false);
                 (void)t.leaf->transform().position();
                 t.mid->transform().setLocalPosition({0, -6, 0});
                 t.b->transform().setLocalEulerAngles({0, 10, 0});
               }},
        Change{"EveryLevelMoves",
               [](Tree& t) {
                 for (SceneObject* o : {t.a, t.mid, t.leaf, t.bChild}) o->transform().translate({0.5f, -1, 2});
               }},
        Change{"MovesReadBetween",
               [](Tree& t) {
                 t.mid->transform().translate({1, 0, 0});
                 (void)t.leaf->transform().position();
                 t.a->transform().translate({0, 0, -3});
                 (void)t.sibling->transform().localToWorldMatrix();
                 t.leaf->transform().translate({0, 2, 0});
               }},
        Change{"MoveThenParentScalesUnread",
               [](Tree& t) {
                 t.leaf->transform().translate({1, 1, 1});
                 (void)t.leaf->transform().position();
                 t.leaf->transform().translate({-2, 0, 0});
                 t.mid->transform().setLocalScale({3, 1, 1});
               }},
        Change{"LeafTurnsAfterParentRead",
               [](Tree& t) {
                 (void)t.mid->transform().localToWorldMatrix();
                 t.leaf->transform().rotate({0, 33, 0});
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(DestroyPending, FollowsDestroyAndReparenting) {
  Player player;
  SceneObject* doomed = SceneObject::create("doomed");
  SceneObject* child = SceneObject::create("child", doomed);
  SceneObject* grandchild = SceneObject::create("grandchild", child);
  SceneObject* safe = SceneObject::create("safe");
  destroy(doomed);
  EXPECT_TRUE(doomed->destroyRequested());
  EXPECT_TRUE(grandchild->destroyRequested());
  EXPECT_TRUE(SceneObject::create("late", child)->destroyRequested());  // made under a doomed parent

  child->setParent(safe, false);  // rescued before the end of the frame
  EXPECT_FALSE(child->destroyRequested());
  EXPECT_FALSE(grandchild->destroyRequested());

  destroy(grandchild);
  grandchild->setParent(safe, false);  // its own destroy stays whatever its parent
  EXPECT_TRUE(grandchild->destroyRequested());
  EXPECT_FALSE(child->destroyRequested());

  SceneObject* moved = SceneObject::create("moved", safe);
  moved->setParent(doomed, false);  // put under a doomed object: goes with it
  EXPECT_TRUE(moved->destroyRequested());

  player.step(0.02f);
  EXPECT_FALSE(child->destroyRequested());
  EXPECT_EQ(safe->childCount(), 1);  // the rescued child stays, the destroyed grandchild has gone
  EXPECT_EQ(child->childCount(), 1);  // "late" was rescued with it
}

}  // namespace
}  // namespace kiosa::test
