// Values the hierarchy keeps between reads (a transform's world placement, an object's pending
// destruction) must follow every change that reaches them: through a parent, a grandparent, a
// re-parenting or a destroy. Each case warms the caches, changes the tree, then compares against
// values worked out afresh from the local placements.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa::test {
namespace {

/// root(a) > mid > leaf, and a second root (b) with its own child; every level placed off identity.
struct Tree {
  // Members are initialised in the order they are declared, so each parent must stand above the
  // children that name it.
  SceneObject* a = SceneObject::create("a");
  SceneObject* mid = SceneObject::create("mid", a);
  SceneObject* leaf = SceneObject::create("leaf", mid);
  SceneObject* sibling = SceneObject::create("sibling", mid);
  SceneObject* b = SceneObject::create("b");
  SceneObject* bChild = SceneObject::create("bChild", b);
  std::vector<SceneObject*> made;  // objects a change adds

  // Turns are mixed with uneven scales, so a world value built in the wrong order, or from a stale
  // parent, differs clearly from the right one.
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
  // The six original objects come first and in fixed order, with added ones after them. The stamp
  // test relies on this to match an object by index before and after a change.
  std::vector<SceneObject*> nodes() const {
    std::vector<SceneObject*> all{a, mid, leaf, sibling, b, bChild};
    all.insert(all.end(), made.begin(), made.end());
    return all;
  }
  /// Reads every world value once, so that each level holds a cached one.
  void warm() const {
    for (const SceneObject* o : nodes()) {
      (void)o->transform().localToWorldMatrix();
      (void)o->transform().position();
      (void)o->transform().rotation();
      (void)o->transform().lossyScale();
    }
  }
};

/// The world matrix rebuilt from the local placements up the chain, with no cache involved.
Mat4 freshMatrix(const Transform& t) {
  // Starts from the local placement and multiplies each parent in from the left, so the leaf ends
  // up as a * mid * leaf.
  Mat4 m = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

// Multiplies the local rotations alone, parents on the left, so scale has no part in the expected
// world rotation.
Quat freshRotation(const Transform& t) {
  Quat q = t.localRotation();
  for (const Transform* p = t.parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

// Compares each kind of world read with the fresh values: matrix, position, rotation, and a point
// taken out to world space and back. The reads themselves rebuild stale caches, so calling this on
// every node also leaves the tree warm for the next change.
void expectFresh(const SceneObject& o) {
  SCOPED_TRACE(o.name());
  const Transform& t = o.transform();
  const Mat4 want = freshMatrix(t);
  const Mat4 got = t.localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << "element " << i;
  const Vec3 p = t.position();
  // Column 3 of the matrix holds the translation, so the position is checked against the same
  // fresh matrix as the elements above.
  EXPECT_NEAR(p.x, want.at(0, 3), 1e-4f);
  EXPECT_NEAR(p.y, want.at(1, 3), 1e-4f);
  EXPECT_NEAR(p.z, want.at(2, 3), 1e-4f);
  const Quat q = t.rotation(), wq = freshRotation(t);
  // q and -q are the same rotation, hence the absolute value of the dot product. The tolerance
  // admits a difference of about 1.6 degrees.
  EXPECT_NEAR(std::fabs(q.x * wq.x + q.y * wq.y + q.z * wq.z + q.w * wq.w), 1.0f, 1e-4f);
  const Vec3 probe{0.3f, -2, 5};
  const Vec3 there = t.transformPoint(probe), wantThere = want.transformPoint(probe);
  EXPECT_NEAR((there - wantThere).length(), 0, 1e-3f);
  // Begins from the transform's own world point, so this tests that the two directions agree. It
  // needs every scale on the chain to be non-zero, which holds for all placements here.
  const Vec3 back = t.inverseTransformPoint(there);
  EXPECT_NEAR((back - probe).length(), 0, 1e-3f);
}

struct Change {
  // Becomes part of the generated test's name, so it must be unique in the table and made of
  // letters and digits.
  std::string name;
  std::function<void(Tree&)> apply;
};

class WorldCache : public ::testing::TestWithParam<Change> {
 protected:
  // Built before the test body runs, so it is already there when the tree creates its objects and
  // when a change calls Player::current().
  Player player;
};

TEST_P(WorldCache, FollowsTheChange) {
  Tree tree;
  tree.warm();
  GetParam().apply(tree);
  for (const SceneObject* o : tree.nodes()) expectFresh(*o);
  // A second change after the caches were rebuilt once more.
  tree.a->transform().setLocalPosition({7, -1, 2});
  // The comparison just above has read every node, so these two moves start from caches that were
  // rebuilt after the first change, not from those warm() filled.
  tree.mid->transform().setLocalEulerAngles({0, 0, 60});
  for (const SceneObject* o : tree.nodes()) expectFresh(*o);
}

/// What a transform's stamps must follow: its chain of parents and their local placements.
struct Chain {
  // Compared by address, so a new parent anywhere up the chain makes two chains differ even when
  // the local values are equal.
  std::vector<const Transform*> links;  // the transform, then its parents
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  std::vector<Vec3> scales;

  explicit Chain(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
      links.push_back(p);
      positions.push_back(p->localPosition());
      rotations.push_back(p->localRotation());
      scales.push_back(p->localScale());
    }
  }
  // Covers the parents, rotations and scales but leaves positions out. Links are compared first
  // because equal links mean equal lengths, which keeps the indexing below in range.
  bool sameBasis(const Chain& o) const {
    if (links != o.links) return false;
    for (size_t i = 0; i < links.size(); ++i)
      if (!(rotations[i] == o.rotations[i]) || !(scales[i] == o.scales[i])) return false;
    return true;
  }
  // Stricter than sameBasis: moving mid without turning it keeps the basis of the leaf but changes
  // its placement.
  bool samePlacement(const Chain& o) const {
    if (!sameBasis(o)) return false;
    for (size_t i = 0; i < links.size(); ++i)
      if (!(positions[i] == o.positions[i])) return false;
    return true;
  }
};

struct Stamps {
  // The constructor fills these in declaration order, so the placement stamp is read before
  // worldPlacement() is called.
  uint64_t placement, hierarchy, basis;
  explicit Stamps(const Transform& t)
      : placement(t.placementStamp()), hierarchy(t.hierarchyStamp()), basis(t.worldPlacement().basisStamp) {}
};

// Caches of world data (colliders' shapes and body links) key on these stamps: each must move on
// exactly when what it covers changed, whether read before the change or not.
TEST_P(WorldCache, StampsMoveWithWhatTheyCover) {
  Tree tree;
  tree.warm();
  std::vector<Chain> chains;
  std::vector<Stamps> stamps;
  for (const SceneObject* o : tree.nodes()) {
    chains.emplace_back(o->transform());
    stamps.emplace_back(o->transform());
  }
  GetParam().apply(tree);
  const std::vector<SceneObject*> nodes = tree.nodes();
  // Runs over the objects recorded before the change, since those that a change adds have no
  // earlier stamps to compare with.
  for (size_t i = 0; i < chains.size(); ++i) {
    SCOPED_TRACE(nodes[i]->name());
    const Transform& t = nodes[i]->transform();
    const Chain now(t);
    // Taken before worldPlacement() is read: the stamp must already show a change whose result has
    // not been rebuilt, and the rebuild must not move it again.
    const uint64_t placement = t.placementStamp();
    const uint64_t hierarchy = t.hierarchyStamp();
    EXPECT_EQ(t.worldPlacement().stamp, placement);
    EXPECT_EQ(t.placementStamp(), placement) << "after the read";
    // Comparing two booleans checks both directions: a changed chain must have a new stamp and an
    // unchanged one must keep the old. In ParentMoves, mid, leaf and sibling get new placement
    // stamps, a, b and bChild keep theirs, and no basis or hierarchy stamp moves.
    EXPECT_EQ(placement == stamps[i].placement, now.samePlacement(chains[i]));
    EXPECT_EQ(t.worldPlacement().basisStamp == stamps[i].basis, now.sameBasis(chains[i]));
    EXPECT_EQ(hierarchy == stamps[i].hierarchy, now.links == chains[i].links);
    if (const Transform* p = t.parent()) {
      // A child's stamp is never behind its parent's, because whatever changes the parent's
      // placement changes the child's too.
      EXPECT_GE(placement, p->placementStamp());
      EXPECT_GE(hierarchy, p->hierarchyStamp());
    }
  }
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
                 // Changes the order among siblings but no chain of parents, so the hierarchy
                 // stamps have to stay as they were.
                 t.sibling->transform().setAsFirstSibling();
               }},
        Change{"ReparentKeepingLocal", [](Tree& t) { t.mid->setParent(t.b, false); }},
        Change{"ReparentKeepingWorld", [](Tree& t) { t.leaf->setParent(t.bChild, true); }},
        Change{"ReparentToRoot", [](Tree& t) { t.mid->setParent(nullptr, false); }},
        Change{"ReparentThenOldParentMoves",
               [](Tree& t) {
                 t.leaf->setParent(t.b, false);
                 (void)t.leaf->transform().position();
                 // The leaf has left mid by now, so this must not reach it, while the turn of b
                 // that follows must.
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
                 // The leaf is current again here but its sibling has not been read since mid
                 // moved, so one move has to reach a current child and a stale one.
                 t.a->transform().translate({0, 0, -3});
                 (void)t.sibling->transform().localToWorldMatrix();
                 t.leaf->transform().translate({0, 2, 0});
               }},
        Change{"MoveThenParentScalesUnread",
               [](Tree& t) {
                 t.leaf->transform().translate({1, 1, 1});
                 (void)t.leaf->transform().position();
                 // This move is left unread, so the leaf already has a position to rebuild when
                 // its parent's scale changes its basis as well.
                 t.leaf->transform().translate({-2, 0, 0});
                 t.mid->transform().setLocalScale({3, 1, 1});
               }},
        Change{"MiddleTurns", [](Tree& t) { t.mid->transform().setLocalRotation(Quat::euler({20, 0, 5})); }},
        Change{"MiddleScalesChildReadBetween",
               [](Tree& t) {
                 t.mid->transform().setLocalScale({2, 2, 0.5f});
                 (void)t.leaf->transform().position();
                 // The leaf was rebuilt against the first scale, so it must go stale a second time
                 // and not keep that result.
                 t.mid->transform().setLocalScale({1, 3, 1});
               }},
        Change{"AncestorMovesAfterChildRead",
               [](Tree& t) {
                 (void)t.leaf->transform().localToWorldMatrix();
                 t.a->transform().translate({0, 4, 0});
                 (void)t.mid->transform().position();  // the leaf below stays to be rebuilt
                 // At this point mid is current and the leaf below it is stale. Passing over mid
                 // must not depend on the leaf being current.
                 t.a->transform().translate({1, 0, 0});
               }},
        Change{"ChildMadeUnderReadParentThenParentMoves",
               [](Tree& t) {
                 SceneObject* extra = SceneObject::create("extra", t.leaf);
                 Tree::place(*extra, {0, 0, 2}, {0, 45, 0}, {1, 1, 1});
                 // Handing the object to the tree puts it into nodes(), so the checks after the
                 // change cover it too.
                 t.made.push_back(extra);
                 (void)extra->transform().localToWorldMatrix();
                 t.mid->transform().translate({0, 0, 1});
               }},
        Change{"SubtreeReadThenReparentedUnderMovedParent",
               [](Tree& t) {
                 t.b->transform().translate({2, 0, 0});  // b and bChild stale, mid's subtree current
                 // Keeping the world placement means working out a new local one from bChild,
                 // which is stale at this moment. The checks start from the local values that
                 // result, so they test the caches and not how closely the old world placement was
                 // kept.
                 t.mid->setParent(t.bChild, true);
               }},
        Change{"LongChainUnderLeafThenTopMoves",
               [](Tree& t) {
                 // A deep stale chain: each link is built on its parent's current placement.
                 SceneObject* parent = t.leaf;
                 for (int i = 0; i < 24; ++i) {
                   parent = SceneObject::create("link" + std::to_string(i), parent);
                   // Small steps, turns of at most 2 degrees and a scale of 1.01 on four of the
                   // links keep the numbers low, so rounding over 24 levels stays within the
                   // tolerance.
                   Tree::place(*parent, {0.02f, 0.01f * static_cast<float>(i % 3), -0.01f},
                               {static_cast<float>(i % 3), 2, 0}, {1, i % 7 == 0 ? 1.01f : 1.0f, 1});
                   t.made.push_back(parent);
                 }
                 (void)parent->transform().localToWorldMatrix();
                 t.a->transform().translate({0, 1, 0});
                 // The list was empty before the loop, so index 18 is link18, with five links
                 // below it. It moves while already stale from the move of a.
                 t.made[18]->transform().translate({0.5f, 0, 0});
                 (void)parent->transform().position();  // every link stale: built from the top
                 t.mid->transform().rotate({0, 5, 0});
               }},
        Change{"ChildrenDestroyedAndMovedAwayThenParentMoves",
               [](Tree& t) {
                 SceneObject* doomed = SceneObject::create("doomed", t.mid);
                 SceneObject* movedAway = SceneObject::create("movedAway", t.mid);
                 SceneObject::create("doomedChild", doomed);
                 (void)movedAway->transform().position();
                 destroy(doomed);
                 // Leaves mid while doomed is still waiting to be removed, so mid loses one child
                 // at once and the other at the step.
                 movedAway->setParent(t.bChild, false);
                 // Only the survivor is listed. The doomed object and its child are gone after the
                 // step, and nodes() must not hand out their pointers.
                 t.made.push_back(movedAway);
                 Player::current().step(0.02f);
                 t.mid->transform().translate({0, 3, 0});
                 t.bChild->transform().rotate({0, 0, 20});
               }},
        Change{"DeletedChildrenLeaveTheirPlaceToNewOnesElsewhereThenBothParentsMove",
               [](Tree& t) {
                 // The new transforms take the places the deleted ones left in memory, under
                 // another parent.
                 std::vector<SceneObject*> gone;
                 for (int i = 0; i < 3; ++i) {
                   gone.push_back(SceneObject::create("gone", t.mid));
                   (void)gone.back()->transform().position();
                 }
                 (void)t.sibling->transform().position();
                 for (SceneObject* o : gone) destroy(o);
                 // Destroyed objects are removed during the step, so it has to come before the new
                 // ones are created if they are to reuse the memory.
                 Player::current().step(0.02f);
                 for (int i = 0; i < 3; ++i) {
                   t.made.push_back(SceneObject::create("new" + std::to_string(i), t.bChild));
                   Tree::place(*t.made.back(), {0, static_cast<float>(i), 0}, {0, 0, 7}, {1, 1, 1});
                   (void)t.made.back()->transform().position();
                 }
                 // Must not touch the new objects, even if mid once had children at the same
                 // addresses. The move of b must reach them through bChild.
                 t.mid->transform().translate({0, 1, 0});
                 t.b->transform().translate({2, 0, 0});
                 (void)t.made.front()->transform().position();
                 // Of the new objects only the first has been read since b moved, so this turn
                 // meets one current child and two stale ones.
                 t.bChild->transform().rotate({0, 9, 0});
               }},
        Change{"ChildRebuiltBetweenItsOwnMovesThenParentMoves",
               [](Tree& t) {
                 for (int i = 0; i < 3; ++i) {
                   (void)t.leaf->transform().localToWorldMatrix();
                   // Goes from current to stale three times with no change above it, which must
                   // not leave the leaf listed under its parent twice or not at all.
                   t.leaf->transform().translate({0, 1, 0});
                 }
                 (void)t.leaf->transform().localToWorldMatrix();
                 t.mid->transform().translate({1, 0, 0});
                 (void)t.sibling->transform().localToWorldMatrix();
                 // Reading the sibling made mid current but left the leaf stale, so the two
                 // children are in different states when mid moves again.
                 t.mid->transform().translate({0, 0, 1});
               }},
        Change{"CurrentChildrenLeaveFromEveryPlaceThenParentMoves",
               [](Tree& t) {
                 // Each read after the last, so they leave from the front, the middle and the back
                 // of whatever order the parent keeps its current children in.
                 std::vector<SceneObject*> kids;
                 for (int i = 0; i < 5; ++i) {
                   kids.push_back(SceneObject::create("kid" + std::to_string(i), t.mid));
                   Tree::place(*kids.back(), {static_cast<float>(i), 0, 1}, {0, 10.0f * static_cast<float>(i), 0},
                               {1, 1, 1});
                   (void)kids.back()->transform().localToWorldMatrix();
                 }
                 // The three departures take the middle, the back and then the front of the five,
                 // leaving kids 1 and 3 under mid.
                 kids[2]->setParent(t.b, false);
                 kids[4]->setParent(nullptr, true);
                 kids[0]->setParent(t.bChild, true);
                 t.made.insert(t.made.end(), kids.begin(), kids.end());
                 t.mid->transform().translate({0, 2, 0});
                 t.b->transform().translate({1, 0, 0});
                 (void)kids[1]->transform().localToWorldMatrix();
                 // Reaches kids 1 and 3, which are still below a. Kids 0 and 2 now follow b, and
                 // kid 4 is a root that none of these moves may affect.
                 t.a->transform().rotate({0, 15, 0});
               }},
        Change{"LeafTurnsAfterParentRead",
               [](Tree& t) {
                 (void)t.mid->transform().localToWorldMatrix();
                 // Changes the leaf alone: its placement and basis stamps move, while those of mid
                 // and the sibling must not.
                 t.leaf->transform().rotate({0, 33, 0});
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(DestroyPending, FollowsDestroyAndReparenting) {
  Player player;
  SceneObject* doomed = SceneObject::create("doomed");
  SceneObject* child = SceneObject::create("child", doomed);
  SceneObject* grandchild = SceneObject::create("grandchild", child);
  SceneObject* safe = SceneObject::create("safe");
  // Marks the object and removes nothing yet, so the pointers stay usable until the step.
  // Descendants report the request through their chain of parents.
  destroy(doomed);
  EXPECT_TRUE(doomed->destroyRequested());
  EXPECT_TRUE(grandchild->destroyRequested());
  EXPECT_TRUE(SceneObject::create("late", child)->destroyRequested());  // made under a doomed parent

  // A request inherited from a parent ends when the object leaves that parent, and the whole
  // subtree with it: grandchild and "late" are freed along with child.
  child->setParent(safe, false);  // rescued before the end of the frame
  EXPECT_FALSE(child->destroyRequested());
  EXPECT_FALSE(grandchild->destroyRequested());

  // Unlike the inherited request above, this one belongs to the object itself and so survives the
  // move to another parent.
  destroy(grandchild);
  grandchild->setParent(safe, false);  // its own destroy stays whatever its parent
  EXPECT_TRUE(grandchild->destroyRequested());
  EXPECT_FALSE(child->destroyRequested());

  SceneObject* moved = SceneObject::create("moved", safe);
  moved->setParent(doomed, false);  // put under a doomed object: goes with it
  EXPECT_TRUE(moved->destroyRequested());

  // Carries out the removals: doomed, moved and grandchild go, so from here on only child and safe
  // may be read.
  player.step(0.02f);
  EXPECT_FALSE(child->destroyRequested());
  EXPECT_EQ(safe->childCount(), 1);  // the rescued child stays, the destroyed grandchild has gone
  // The count is 1 and not 2 because grandchild was moved out to safe before it was removed.
  EXPECT_EQ(child->childCount(), 1);  // "late" was rescued with it
}

}  // namespace
}  // namespace kiosa::test
