/*
 * Pins down when components get their messages and how scene objects behave as they are activated,
 * moved, destroyed or unloaded. Most tests attach probes that append "label:hook" strings to one
 * shared journal, step the player by frames, then compare the drained journal with the full
 * expected sequence, so a missing, extra or misplaced message fails. Actions hung on a probe's
 * hooks change the scene from inside a message. The remaining tests read handles, transforms and
 * scenes directly, and the last one checks fixed steps with its own behaviour class.
 */
#include <gtest/gtest.h>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/probe.h"

namespace kiosa::test {
namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // On an active object, awake and enable are delivered before this returns, so an action for
  // "awake" must be attached while the object is still inactive in the hierarchy.
  Probe* probe(SceneObject* o, const std::string& label) { return o->addComponent<Probe>(journal, label); }
  void frames(int n = 1) { player.run(n, 0.02f); }
  // Empties the journal as it returns it, so the next expectation sees only messages sent after
  // this call.
  Journal take() { return std::exchange(journal, {}); }
  Player player;
  Journal journal;
};

// Awake and enable arrive within addComponent, while start waits for the first frame and is not
// repeated in the second. Disable is sent inside destroy(), but the destroy message comes only
// once a further frame has run.
TEST_F(Lifecycle, MessagesArriveInEngineOrder) {
  SceneObject* a = SceneObject::create("a");
  probe(a, "a");
  EXPECT_EQ(take(), (Journal{"a:awake", "a:enable"}));
  frames();
  EXPECT_EQ(take(), (Journal{"a:start", "a:update", "a:late"}));
  frames();
  EXPECT_EQ(take(), (Journal{"a:update", "a:late"}));
  destroy(a);
  EXPECT_EQ(take(), (Journal{"a:disable"}));
  frames();
  EXPECT_EQ(take(), (Journal{"a:destroy"}));
}

TEST_F(Lifecycle, DeactivatedInsideAwakeGetsNoEnableAndChildrenWait) {
  SceneObject* holder = SceneObject::create("holder");
  holder->setActive(false);
  SceneObject* parent = SceneObject::create("parent", holder);
  SceneObject* child = SceneObject::create("child", parent);
  probe(child, "child");
  // The inactive holder has kept awake from running so far, so this action is in place in time.
  probe(parent, "parent")->on["awake"] = [](Probe& p) { p.gameObject().setActive(false); };
  // Activation reaches the parent before the child. The parent's awake switches it off again, so
  // its enable is withheld and the child is not woken.
  holder->setActive(true);
  EXPECT_EQ(take(), (Journal{"parent:awake"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The parent has had its awake already, so only enable follows, and now the child gets both
  // messages.
  parent->setActive(true);
  EXPECT_EQ(take(), (Journal{"parent:enable", "child:awake", "child:enable"}));
}

TEST_F(Lifecycle, ObjectDestroyedBeforeEverActiveGetsNoMessages) {
  SceneObject* a = SceneObject::create("a");
  a->setActive(false);
  probe(a, "a");
  // An object that never woke owes no disable or destroy message either, even after the frame that
  // deletes it.
  destroy(a);
  frames();
  EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, DisablingTheBehaviourSendsDisableAndStopsUpdates) {
  SceneObject* a = SceneObject::create("a");
  Probe* p = probe(a, "a");
  frames();
  take();
  p->setEnabled(false);
  // This frame leaves nothing in the journal. Enabling again sends enable but no second start.
  frames();
  p->setEnabled(true);
  frames();
  EXPECT_EQ(take(), (Journal{"a:disable", "a:enable", "a:update", "a:late"}));
}

struct DestroyCase {
  const char* name;
  const char* victim;  // destroyed by "b" during its update
  // The whole journal of the frame in which "b" destroys the victim.
  Journal secondFrame;
};

class DestroyDuringUpdate : public Lifecycle, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringUpdate, TakesEffectSafely) {
  // parent
  //   a, b, c   (updated in creation order: parent, a, b, c)
  SceneObject* parent = SceneObject::create("parent");
  SceneObject* a = SceneObject::create("a", parent);
  SceneObject* b = SceneObject::create("b", parent);
  SceneObject* c = SceneObject::create("c", parent);
  probe(parent, "parent");
  probe(a, "a");
  std::map<std::string, SceneObject*> byName{{"parent", parent}, {"a", a}, {"b", b}, {"c", c}};
  // Stays false for the first frame, so the start messages are out of the way and all objects have
  // been updated once before anything is destroyed.
  bool armed = false;
  probe(b, "b")->on["update"] = [&](Probe&) {
    if (armed) destroy(byName.at(GetParam().victim));
  };
  probe(c, "c");
  frames();
  take();
  armed = true;
  frames();
  EXPECT_EQ(take(), GetParam().secondFrame);
}

// A probe writes its entry before running its action, so "b:update" precedes the disable messages
// in each case. A victim gets no further update or late message: "c" destroyed by "b" goes
// straight to "c:disable". Destroying the parent disables the whole subtree at once, parent first,
// which leaves no late messages in that frame; the destroy messages follow in the same order.
INSTANTIATE_TEST_SUITE_P(
    Victims, DestroyDuringUpdate,
    ::testing::Values(
        DestroyCase{"self", "b", {"parent:update", "a:update", "b:update", "b:disable", "c:update", "parent:late", "a:late", "c:late", "b:destroy"}},
        DestroyCase{"later_sibling", "c", {"parent:update", "a:update", "b:update", "c:disable", "parent:late", "a:late", "b:late", "c:destroy"}},
        DestroyCase{"parent", "parent", {"parent:update", "a:update", "b:update", "parent:disable", "a:disable", "b:disable", "c:disable", "parent:destroy", "a:destroy", "b:destroy", "c:destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ReparentDuringTheWalkKeepsEveryoneUpdatedOnce) {
  SceneObject* left = SceneObject::create("left");
  SceneObject* right = SceneObject::create("right");
  SceneObject* a = SceneObject::create("a", left);
  SceneObject* b = SceneObject::create("b", left);
  // Runs on each frame, so from the second one on "b" is handed the parent it already has, and
  // must still get exactly one update and one late update.
  probe(a, "a")->on["update"] = [&](Probe&) { b->setParent(right); };
  probe(b, "b");
  frames();
  take();
  frames();
  EXPECT_EQ(take(), (Journal{"a:update", "b:update", "a:late", "b:late"}));
  EXPECT_EQ(b->parent(), right);
  EXPECT_EQ(left->childCount(), 1);
}

TEST_F(Lifecycle, ReparentUnderInactiveParentDisables) {
  SceneObject* off = SceneObject::create("off");
  off->setActive(false);
  SceneObject* a = SceneObject::create("a");
  probe(a, "a");
  take();
  // Nobody calls setActive on "a": the inactive ancestor alone is enough to disable it, and the
  // message arrives inside setParent.
  a->setParent(off);
  EXPECT_EQ(take(), (Journal{"a:disable"}));
  EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  SceneObject* a = SceneObject::create("a");
  bool made = false;
  probe(a, "a")->on["update"] = [&](Probe&) {
    // The exchange returns the old value, so "b" is made in the first update only. Its awake and
    // enable are nested inside a's update, ahead of "a:late".
    if (!std::exchange(made, true)) probe(SceneObject::create("b"), "b");
  };
  take();
  frames();
  EXPECT_EQ(take(), (Journal{"a:start", "a:update", "b:awake", "b:enable", "a:late"}));
  frames();
  // Pending starts run before the updates, which is why "b:start" comes ahead of "a:update"
  // although "a" is older.
  EXPECT_EQ(take(), (Journal{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(Lifecycle, ExecutionOrderRunsFirst) {
  struct Early : Probe {
    using Probe::Probe;
    // Lower values run earlier, in the update and late update phases alike.
    int executionOrder() const override { return -100; }
  };
  probe(SceneObject::create("a"), "a");
  // Created second on purpose: by creation order alone, "a" would come first.
  SceneObject::create("m")->addComponent<Early>(journal, "m");
  frames();
  take();
  frames();
  EXPECT_EQ(take(), (Journal{"m:update", "a:update", "m:late", "a:late"}));
}

TEST_F(Lifecycle, DestroyedObjectHandleIsEmptyAndUseIsDefinedError) {
  SceneObject* a = SceneObject::create("a");
  Handle<SceneObject> h(a);
  destroy(a);
  EXPECT_TRUE(h.alive());  // deleted at the end of the frame
  frames();
  EXPECT_FALSE(h.alive());
  EXPECT_EQ(h.get(), nullptr);
  // A dead handle gives null from get(), but going through the arrow throws instead of touching
  // the deleted object.
  EXPECT_THROW(h->name(), DestroyedObjectError);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  // The entry "a:update" is written before the throw, so it still shows up. The exception ends
  // only this one message: "b" is updated and "a" gets its late update.
  probe(SceneObject::create("a"), "a")->on["update"] = [](Probe&) { throw std::runtime_error("boom"); };
  probe(SceneObject::create("b"), "b");
  take();
  frames();
  EXPECT_EQ(log.count(LogType::Exception), 1);
  EXPECT_EQ(log.records.back().message, "boom");
  EXPECT_EQ(take(), (Journal{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(Lifecycle, FindAndSiblingOrder) {
  SceneObject* root = SceneObject::create("root");
  SceneObject* a = SceneObject::create("a", root);
  SceneObject::create("b", root);
  SceneObject* deep = SceneObject::create("deep", a);
  // The path is relative to the transform it is called on, one name per level; a missing name
  // gives null.
  EXPECT_EQ(root->transform().find("a/deep"), &deep->transform());
  EXPECT_EQ(root->transform().find("a/none"), nullptr);
  // The children of root go from a, b to b, a, so "a" ends at index 1.
  a->transform().setAsLastSibling();
  EXPECT_EQ(root->child(0)->name(), "b");
  EXPECT_EQ(a->siblingIndex(), 1);
}

TEST_F(Lifecycle, WorldPlacementKeptOnReparent) {
  SceneObject* parent = SceneObject::create("p");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalScale({2, 2, 2});
  parent->transform().setLocalEulerAngles({0, 90, 0});
  SceneObject* a = SceneObject::create("a");
  a->transform().setPosition({1, 2, 3});
  // With true the world placement is kept, so the local values must absorb the parent's: its scale
  // of 2 needs a local scale of 0.5 to give a world scale of 1.
  a->setParent(parent, true);
  Vec3 p = a->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(a->transform().lossyScale().x, 1, 1e-5);
  // With false the local values are kept and become the world values. The offset from the parent
  // was (-9, 2, 3); undoing the quarter turn about y and the scale of 2 gives a local x of 1.5 in
  // size, hence not 1.
  a->setParent(nullptr, false);
  EXPECT_NE(a->transform().position().x, 1.0f);
}

TEST_F(Lifecycle, PersistentSceneSurvivesUnload) {
  World& world = player.world();
  Scene& level = world.createScene("level");
  SceneObject* kept = SceneObject::createIn(level, "kept");
  SceneObject::createIn(level, "gone");
  Handle<SceneObject> keptH(kept);
  // Has to come before the unload, and moves the object into the persistent scene, as the last
  // check shows.
  world.keepAcrossScenes(*kept);
  world.unloadScene(level);
  frames();
  EXPECT_TRUE(keptH.alive());
  EXPECT_EQ(world.findScene("level"), nullptr);
  EXPECT_EQ(keptH->scene(), &world.persistentScene());
}

}  // namespace
}  // namespace kiosa::test

namespace kiosa::test {
namespace {

/// Records start, fixed steps and updates; optionally makes another of its kind in a fixed step.
class Stepper : public Behaviour {
 public:
  Stepper(Journal& journal, std::string label, bool spawnInFixed = false)
      : journal_(journal), label_(std::move(label)), spawn_(spawnInFixed) {}

 protected:
  void start() override { journal_.push_back(label_ + ":start"); }
  void fixedUpdate() override {
    journal_.push_back(label_ + ":fixed");
    if (spawn_) {
      // Cleared before the new object is made, so one stepper spawns at most one other; the new
      // one has the default false and spawns none.
      spawn_ = false;
      SceneObject::create("late")->addComponent<Stepper>(journal_, "late");
    }
  }
  void update() override { journal_.push_back(label_ + ":update"); }

 private:
  Journal& journal_;
  std::string label_;
  bool spawn_;
};

TEST(FrameOrder, StartComesBeforeTheFirstFixedStep) {
  Player player;
  player.time().fixedDeltaTime = 0.02;
  Journal journal;
  SceneObject::create("a")->addComponent<Stepper>(journal, "a", true);
  // 0.04 s holds two steps of 0.02 s. "late" is made in the first of them, yet gets no fixed step
  // in the second because it has not started.
  player.step(0.04f);  // two fixed steps
  // A behaviour made during a fixed step starts after the steps, before the first update.
  EXPECT_EQ(journal, (Journal{"a:start", "a:fixed", "a:fixed", "late:start", "a:update", "late:update"}));
}

}  // namespace
}  // namespace kiosa::test
