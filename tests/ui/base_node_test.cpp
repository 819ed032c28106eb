// The node base's two layers of hooks: nodes held back until start-up ends, nodes made after it,
// and the disable and destruction hooks around exit.

#include <gtest/gtest.h>

#include "tests/ui/hook_node.h"
#include "tests/ui/ui_fixture.h"

namespace Zun::Testing {
namespace {

using Hooks = std::vector<std::string>;

// Records the order of hook calls in a shared journal while nodes are made, enabled, disabled and
// destroyed around the end of start-up. A node made too early is deactivated and subscribes to the
// start-up event; when that event is delivered it wakes and gives the subscription up. The journal
// outlives a node, so tests clear it before the step they want to observe.
class NodeHooks : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    NodeJournal().clear();
    HookNode::Register(kiosa::rt::registry());
  }
  // The object is active when the component is added, so the node's waking starts inside this
  // call.
  HookNode* Node(const std::string& name) { return kiosa::SceneObject::create(name)->addComponent<HookNode>(); }
  // Counts the handlers on the start-up event, which shows whether a node is still subscribed.
  int Waiting() { return zun::events()->Count(zun::events()->EventType().SDK_Init_Complete); }
};

TEST_F(NodeHooks, ANodeMadeBeforeStartUpEndsWaitsForTheEventThenRunsEveryHookInOrder) {
  StartFramework();
  HookNode* node = Node("n");
  EXPECT_FALSE(node->gameObject().activeSelf()) << "held back: its object is deactivated";
  EXPECT_EQ(Waiting(), 1);
  Frames(3);
  EXPECT_TRUE(NodeJournal().empty()) << "no hook runs while held back";

  CompleteStartup();
  EXPECT_TRUE(NodeJournal().empty()) << "the event is delivered at the event module's next tick";
  Frames();
  // In each pair the zun_ hook runs before its Zun counterpart, and waking comes before enabling.
  EXPECT_EQ(NodeJournal(), (Hooks{"n:zun_Awake", "n:ZunAwake", "n:zun_OnEnable", "n:ZunOnEnable"}));
  EXPECT_TRUE(node->gameObject().activeSelf());
  EXPECT_TRUE(node->bInitBingEnd);
  // The start hooks wait for the frame after the node was enabled and then come ahead of its first
  // update.
  Frames();
  EXPECT_EQ(NodeJournal(), (Hooks{"n:zun_Awake", "n:ZunAwake", "n:zun_OnEnable", "n:ZunOnEnable", "n:zun_Start",
                                  "n:ZunStart", "n:update"}));
  EXPECT_EQ(Waiting(), 0) << "the node gave up its subscription";
}

TEST_F(NodeHooks, AHeldBackNodeDestroyedBeforeItWokeRunsNoDestructionHookAndLeavesNoHandler) {
  struct Case {
    const char* name;
    bool flagSetBeforeTheDestroy;  // destroyed between the end of start-up and the event
  };
  for (const Case& c : {Case{"before start-up ends", false}, Case{"after the flag, before the event", true}}) {
    SCOPED_TRACE(c.name);
    NodeJournal().clear();
    // The previous case left start-up complete, and a node made in that state wouldn't be held
    // back.
    zun::SetbInitComplete(false);
    StartFramework();
    HookNode* node = Node("held");
    // The flag alone wakes nothing, as the event hasn't been sent. The node has still never woken,
    // so its destruction hooks must stay silent although start-up counts as complete.
    if (c.flagSetBeforeTheDestroy) zun::SetbInitComplete(true);
    kiosa::destroy(&node->gameObject());
    Frames();
    EXPECT_TRUE(NodeJournal().empty());
    EXPECT_EQ(Waiting(), 0);
    CompleteStartup();
    Frames();
    EXPECT_TRUE(NodeJournal().empty()) << "the event reaches no destroyed node";
  }
}

TEST_F(NodeHooks, ANodeMadeAfterStartUpRunsItsHooksAtOnce) {
  StartFramework();
  CompleteStartup();
  Node("late");
  // No frame has run, so these hooks were called before Node returned.
  EXPECT_EQ(NodeJournal(), (Hooks{"late:zun_Awake", "late:ZunAwake", "late:zun_OnEnable", "late:ZunOnEnable"}));
  EXPECT_EQ(Waiting(), 0);
}

TEST_F(NodeHooks, DisableAndDestructionHooksRunOnlyWhileStartUpIsComplete) {
  struct Case {
    const char* name;
    bool complete;
    Hooks disable;
    Hooks destroy;
  };
  for (const Case& c : {Case{"running", true, {"n:zun_OnDisable", "n:ZunOnDisable"}, {"n:zun_OnDestroy", "n:ZunOnDestroy"}},
                        Case{"exiting", false, {}, {}}}) {
    SCOPED_TRACE(c.name);
    // The node has to wake normally first; the flag is changed to the case's value afterwards, as
    // at exit.
    zun::SetbInitComplete(true);
    HookNode* node = Node("n");
    node->gameObject().setActive(true);
    NodeJournal().clear();
    zun::SetbInitComplete(c.complete);
    // Disabling before destroying keeps the two groups of hooks apart, so the destroy step records
    // no disable hooks.
    node->gameObject().setActive(false);
    EXPECT_EQ(NodeJournal(), c.disable);
    NodeJournal().clear();
    kiosa::destroy(&node->gameObject());
    Frames();
    EXPECT_EQ(NodeJournal(), c.destroy);
  }
}

TEST_F(NodeHooks, EnableHooksRunEveryTimeTheNodeIsEnabled) {
  zun::SetbInitComplete(true);
  HookNode* node = Node("n");
  NodeJournal().clear();
  // Switching the component and switching its object give the same hooks, and waking isn't
  // repeated.
  node->setEnabled(false);
  node->setEnabled(true);
  node->gameObject().setActive(false);
  node->gameObject().setActive(true);
  EXPECT_EQ(NodeJournal(), (Hooks{"n:zun_OnDisable", "n:ZunOnDisable", "n:zun_OnEnable", "n:ZunOnEnable",
                                  "n:zun_OnDisable", "n:ZunOnDisable", "n:zun_OnEnable", "n:ZunOnEnable"}));
}

}  // namespace
}  // namespace Zun::Testing
