// The template module over time: attachment and its hook order, hides during the update walk,
// the active-scene change, objects destroyed under shown entities, and the pool's expiry.

#include <gtest/gtest.h>

#include "content/events/scene_event_args.h"
#include "tests/content/prefab_fixture.h"
#include "tests/kernel/raised_message.h"

namespace Zun::Testing {
namespace {

class PrefabLife : public PrefabTest {
 protected:
  // Shows synchronously and returns the new entity's id. The result is used unchecked, so the
  // template must be one that can be shown.
  int Shown(const std::string& prefabId = "block", kiosa::SceneObject* parent = nullptr) {
    return prefab->ShowPrefabSync(prefabId, parent)->Id();
  }
  // Runs a frame after raising the event, so the module has reacted by the time this returns.
  void SceneChanged() {
    zun::events()->Event(SceneActiveChangedEventArgs::Create({}, {}));
    Frames();
  }
};

TEST_F(PrefabLife, HidingAParentHidesEachAttachedChildFirst) {
  StartPrefab();
  const int parent = Shown(), first = Shown(), second = Shown();
  prefab->AddChildEntity(first, parent);
  prefab->AddChildEntity(second, parent);
  // Drops the show and attach hooks, so the expected list starts at the hide.
  Journal().clear();
  prefab->HidePrefabEntity(parent);
  const std::string p = std::to_string(parent), a = std::to_string(first), b = std::to_string(second);
  // Children go in the order they were attached, and each is unlinked from both sides, closed and
  // hidden before the next is touched. The parent's own close comes last.
  EXPECT_EQ(Journal(), (std::vector<std::string>{p + ":OnRemoveChild " + a, a + ":OnRemoveParent " + p, a + ":OnClose",
                                                 a + ":OnHide", p + ":OnRemoveChild " + b, b + ":OnRemoveParent " + p,
                                                 b + ":OnClose", b + ":OnHide", p + ":OnClose", p + ":OnHide"}));
  EXPECT_FALSE(prefab->HasEntity(first));
  EXPECT_FALSE(prefab->HasEntity(second));
}

TEST_F(PrefabLife, AttachingLinksRecordsOnlyAndMovesAChildBetweenParents) {
  StartPrefab();
  const int oldParent = Shown(), newParent = Shown(), child = Shown();
  kiosa::SceneObject* childObject = ProbeOf(child)->Handle();
  kiosa::SceneObject* before = childObject->parent();
  prefab->AddChildEntity(child, oldParent);
  Journal().clear();
  // No detach is asked for here. The module unlinks the old parent itself before it adds the new
  // one, so a child has one parent at a time.
  prefab->AddChildEntity(child, newParent);
  const std::string o = std::to_string(oldParent), n = std::to_string(newParent), c = std::to_string(child);
  EXPECT_EQ(Journal(), (std::vector<std::string>{o + ":OnRemoveChild " + c, c + ":OnRemoveParent " + o,
                                                 n + ":OnAddChild " + c, c + ":OnAddParent " + n}));
  EXPECT_EQ(childObject->parent(), before) << "attachment changes no scene-node parentage";

  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  // Ids 997 to 999 were never shown, and the cast picks the overload that takes an entity pointer.
  // The lambdas capture by reference and run inside the loop, while the locals still live.
  for (const Case& k : {Case{"the same id", [&] { prefab->AddChildEntity(child, child); },
                             "Can not attach entity when child entity id equals to parent entity id '" + c + "'."},
                        Case{"an unknown child", [&] { prefab->AddChildEntity(999, newParent); },
                             "Can not find child entity '999'."},
                        Case{"an unknown parent", [&] { prefab->AddChildEntity(child, 998); },
                             "Can not find parent entity '998'."},
                        Case{"a detach of an unknown child", [&] { prefab->RemoveFormEntity(997); },
                             "Can not find child Prefab '997'."},
                        Case{"no child entity", [&] { prefab->RemoveFormEntity(static_cast<IEntity*>(nullptr)); },
                             "Child entity is invalid."}})
    EXPECT_EQ(RaisedMessage(k.call), k.message) << k.name;

  // After the detach, the hide below must reach the parent alone; the journal is cleared between
  // the two so that detach hooks don't count.
  prefab->RemoveChildEntities(newParent);
  Journal().clear();
  prefab->HidePrefabEntity(newParent);
  EXPECT_EQ(HooksOf(child), std::vector<std::string>{}) << "a detached child stays shown";
}

TEST_F(PrefabLife, HidesDuringTheUpdateWalkKeepTheWalkWhole) {
  StartPrefab();
  const int a = Shown(), b = Shown(), c = Shown();
  ProbeEntity::UpdateAction() = [&](int id) {
    if (id == a) prefab->HidePrefabEntity(b);  // the next one in the list
    if (id == c) prefab->HidePrefabEntity(c);  // itself
  };
  Journal().clear();
  Frames();
  // The hide of b comes from a's update, before b has had its turn, so b gets no update in this
  // walk. The walk still reaches c, although the entry between them is gone.
  EXPECT_EQ(HooksOf(a), (std::vector<std::string>{"OnUpdate"}));
  EXPECT_EQ(HooksOf(b), (std::vector<std::string>{"OnClose", "OnHide"}));
  EXPECT_EQ(HooksOf(c), (std::vector<std::string>{"OnUpdate", "OnClose", "OnHide"}));
  // The second frame shows the delayed half of a hide: b and c are recycled on the tick after it
  // and are no longer updated.
  Journal().clear();
  Frames();
  EXPECT_EQ(HooksOf(a), (std::vector<std::string>{"OnUpdate"}));
  EXPECT_EQ(HooksOf(b), (std::vector<std::string>{"OnRecycle"}));
  EXPECT_EQ(HooksOf(c), (std::vector<std::string>{"OnRecycle"}));
}

// An entity shown by an update joins the walk that is running, unless the entity that showed it
// was the last one listed when its update began (directly, or once the entities after it were
// hidden earlier in the same walk).
TEST_F(PrefabLife, AnEntityShownDuringTheUpdateWalkJoinsItUnlessTheShowerWasLast) {
  struct Case {
    const char* name;
    int shower;          // index among the three shown
    int hiddenByFirst;   // index the first entity hides in its update, or -1
    bool updatedAtOnce;  // the new entity's first update is in the same walk
  };
  // In the last row the first entity hides the third, so the second has become the last by the
  // time its update begins. What it shows then has to wait for the next walk, just as in the row
  // above.
  const Case cases[] = {
      {"first of three", 0, -1, true},
      {"middle of three", 1, -1, true},
      {"last of three", 2, -1, false},
      {"middle, the last hidden earlier", 1, 2, false},
  };
  StartPrefab();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A braced list is evaluated left to right, so the indexes follow the order of showing.
    const int ids[] = {Shown(), Shown(), Shown()};
    int added = 0;
    ProbeEntity::UpdateAction() = [&](int id) {
      // The action runs again in the second frame, when the entity is already hidden. Hiding an
      // unknown id raises an error, hence the check.
      if (id == ids[0] && c.hiddenByFirst >= 0 && prefab->HasEntity(ids[c.hiddenByFirst]))
        prefab->HidePrefabEntity(ids[c.hiddenByFirst]);
      // Shows one entity per case; without the zero test each further walk would add another.
      if (id == ids[c.shower] && added == 0) added = Shown();
    };
    Journal().clear();
    Frames();
    ASSERT_NE(added, 0);
    // The last hook tells the cases apart: it is OnUpdate if the running walk reached the new
    // entity, and otherwise still the OnShow of its showing.
    EXPECT_EQ(HooksOf(added).back() == "OnUpdate", c.updatedAtOnce);
    Journal().clear();
    Frames();
    EXPECT_EQ(HooksOf(added), (std::vector<std::string>{"OnUpdate"})) << "updated once a walk after that";
    // The action refers to locals of this iteration, so it is removed before they go. Hiding the
    // remaining entities leaves the next case with just its own three in the list, which the
    // meaning of "last" depends on.
    ProbeEntity::UpdateAction() = nullptr;
    for (const int id : {ids[0], ids[1], ids[2], added})
      if (prefab->HasEntity(id)) prefab->HidePrefabEntity(id);
  }
}

TEST_F(PrefabLife, AnInvisibleEntityIsNotUpdated) {
  StartPrefab();
  const int id = Shown();
  ProbeOf(id)->SetVisible(false);
  Journal().clear();
  Frames(2);
  EXPECT_TRUE(HooksOf(id).empty());
  ProbeOf(id)->SetVisible(true);
  Frames();
  // Exactly one update follows the two skipped frames, so missed updates are not made up for.
  EXPECT_EQ(HooksOf(id), (std::vector<std::string>{"OnUpdate"}));
}

TEST_F(PrefabLife, AnActiveSceneChangeDropsLoadsFlushesTheQueueAndReleasesIdleInstances) {
  StartPrefab();
  const int idle = Shown(), hidden = Shown("boom"), kept = Shown();
  prefab->HidePrefabEntity(idle);
  Frames();  // idle's instance is now in the pool
  const int loading = prefab->ShowPrefab("prefab/Loose");
  prefab->HidePrefabEntity(hidden);
  // The three are the pooled one, the one waiting to be recycled and the one in use. The pending
  // load has no instance yet.
  ASSERT_EQ(prefab->InstanceCount(), 3);

  Journal().clear();
  SceneChanged();
  // Three frames are enough for a template to arrive, as the asynchronous shows rely on, so a load
  // that had not been dropped would have become an entity by now.
  Frames(3);
  EXPECT_FALSE(prefab->IsLoading(loading));
  EXPECT_FALSE(prefab->HasEntity(loading)) << "the pending load was dropped";
  EXPECT_EQ(HooksOf(hidden), (std::vector<std::string>{"OnRecycle"}));
  EXPECT_EQ(prefab->InstanceCount(), 1) << "only the instance in use stays";
  EXPECT_TRUE(prefab->HasEntity(kept));
}

TEST_F(PrefabLife, ReleasingAnObjectRecyclesItsHiddenEntitiesAndReportsShownOnes) {
  StartPrefab();
  kiosa::SceneObject* board = kiosa::SceneObject::create("Board");
  const int hidden = Shown("block", board);
  const int shown = Shown("block", board);
  kiosa::SceneObject* hiddenObject = ProbeOf(hidden)->Handle();
  prefab->HidePrefabEntity(hidden);
  // The probe's close moved the instance under the module's origin, so it is put back by hand.
  hiddenObject->setParent(board);  // still below the board when the board goes
  Journal().clear();
  prefab->ReleaseGameObject(board);
  EXPECT_EQ(HooksOf(hidden), (std::vector<std::string>{"OnRecycle"})) << "recycled at once, not at the next tick";
  // An empty queue means the next tick can't recycle the same entity a second time.
  EXPECT_EQ(prefab->RecycleQueueCount(), 0);
  EXPECT_EQ(Lines("prefab instance no hide ,window recycle prefab instance recycle fail  NodePath:Board/Block(Clone)").size(),
            1u);
  EXPECT_TRUE(prefab->HasEntity(shown));
}

TEST_F(PrefabLife, AnEntityWhoseObjectWasDestroyedIsSkippedAndDropped) {
  StartPrefab();
  const int gone = Shown(), stays = Shown();
  kiosa::destroy(ProbeOf(gone)->Handle());
  // Two frames are run so that the single log line below also proves the entity is dropped on
  // discovery and not reported again in the next walk.
  Journal().clear();
  Frames(2);
  EXPECT_TRUE(HooksOf(gone).empty()) << "no hook runs on a destroyed entity";
  EXPECT_EQ(HooksOf(stays), (std::vector<std::string>{"OnUpdate", "OnUpdate"}));
  EXPECT_FALSE(prefab->HasEntity(gone));
  EXPECT_EQ(prefab->InstanceCount(), 1);
  EXPECT_EQ(Lines("the object of entity " + std::to_string(gone) + " was destroyed without a hide").size(), 1u);
}

TEST_F(PrefabLife, IdleInstancesExpireAfterSixtySecondsOnceThePoolIsFull) {
  StartPrefab();
  const int a = Shown(), b = Shown();
  // A capacity of two makes the two idle instances fill the pool. The shorter interval only makes
  // release passes more frequent; an instance still has to be idle for sixty seconds.
  prefab->SetinsPool_Capacity(2);
  prefab->SetinsPool_AutoReleaseInterval(1);
  prefab->HidePrefabEntity(a);
  prefab->HidePrefabEntity(b);
  Frames();
  ASSERT_EQ(prefab->InstanceCount(), 2);
  clockMs += 58'000;
  Frames(55);  // 59.1 s idle, a release pass every second
  EXPECT_EQ(prefab->InstanceCount(), 2) << "not yet expired";
  // By the figure above, 55 frames take about 1.1 s, more than one release interval. Another 1 s
  // and 55 frames bring the idle time to about 61.2 s, past the limit.
  clockMs += 1'000;
  Frames(55);
  EXPECT_EQ(prefab->InstanceCount(), 0);
}

}  // namespace
}  // namespace Zun::Testing
