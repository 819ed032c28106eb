// The scene module over the engine's scenes: additive loads, the active scene and its queued
// change event, single-mode unloads, refused requests, unload failures and the input fix.

#include <gtest/gtest.h>

#include "content/scene/scene_common.h"
#include "engine/core/scene_object.h"
#include "engine/rt/class_builder.h"
#include "tests/content/content_fixture.h"
#include "tests/kernel/raised_message.h"

namespace Zun::Testing {
namespace {

// Empty behaviours that scene files attach by the names registered in SetUp; three distinct types
// let On<T> and the input fix tell them apart.
class Dispatcher : public kiosa::Behaviour {};
class InputModule : public kiosa::Behaviour {};
class Listener : public kiosa::Behaviour {};

/// A listener of the active-scene change: "previous>active" per delivery.
struct ChangeProbe {
  void onChange(TEventArgs& e) {
    auto& change = dynamic_cast<SceneActiveChangedEventArgs&>(e);
    seen.push_back(change.LastActiveScene().name + ">" + change.ActiveScene().name);
    payloadActive = e.TwoData<std::shared_ptr<kiosa::SceneHandle>>()->name;
  }
  std::vector<std::string> seen;
  std::string payloadActive;
};

class SceneModule : public ContentTest {
 protected:
  // Component types are registered before the start scene opens, because Launch's file names them.
  // The first entry of the build list is the one that opens as the start scene.
  void SetUp() override {
    ContentTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    r.add<Dispatcher>("Test.Dispatcher").base<kiosa::Behaviour>().component();
    r.add<InputModule>("Test.InputModule").base<kiosa::Behaviour>().component();
    r.add<Listener>("Test.Listener").base<kiosa::Behaviour>().component();
    content.write("scenes/build.json", R"(["scenes/Launch", "scenes/Game", "scenes/Shop"])");
    // Launch carries both components on one root, Game spreads them over two and Shop has neither,
    // which gives the input test scenes to switch off and one to complete.
    content.write("scenes/Launch.scene.json", R"({"roots": [{"name": "LaunchUI",
      "components": [{"type": "Test.Dispatcher"}, {"type": "Test.Listener"}]}]})");
    content.write("scenes/Game.scene.json", R"({"roots": [{"name": "GameUI", "components": [{"type": "Test.Dispatcher"}]},
      {"name": "Cam", "components": [{"type": "Test.Listener"}]}]})");
    content.write("scenes/Shop.scene.json", R"({"roots": [{"name": "ShopRoot"}]})");
    ASSERT_TRUE(scenes().openStartScene());
    load = &StartLoading();
  }

  // The first call creates the module, and creation already acts on the open scenes, so anything
  // that must be in place earlier goes before it.
  SceneCommon& Scene() { return *dynamic_cast<SceneCommon*>(zun::scene()); }
  std::string Active() { return scenes().activeScene().name; }
  // Checks before each step, so a condition that already holds runs no frame; otherwise it gives
  // up after 20 calls to Frames(). On a timeout ASSERT_TRUE returns from this helper, not from the
  // test, and the caller's next lines still run.
  void Until(const std::function<bool()>& done) {
    for (int i = 0; i < 20 && !done(); ++i) Frames();
    ASSERT_TRUE(done());
  }
  // The module keeps a scene under the name it was asked for, so the wait uses that same spelling,
  // folders included.
  void LoadAndWait(const std::string& name) {
    Scene().LoadScene(name);
    Until([&] { return Scene().SceneIsLoaded(name); });
  }
  kiosa::SceneObject* Root(const std::string& scene, const std::string& name) {
    kiosa::Scene* s = scenes().sceneByName(scene).get();
    return s ? s->findRoot(name) : nullptr;
  }
  template <class T>
  T* On(const std::string& scene, const std::string& root) {
    kiosa::SceneObject* o = Root(scene, root);
    return o ? o->getComponent<T>() : nullptr;
  }

  LoadCommon* load = nullptr;
};

TEST_F(SceneModule, AdditiveLoadIsMadeActiveAnnouncedAndUnloaded) {
  Scene().SetLoadMode(LoadSceneMode::Additive);
  ChangeProbe bound, keyed;
  zun::events()->On(SceneActiveChangedEventArgs::EventId, TEventHandler::Bind(&bound, &ChangeProbe::onChange));
  zun::events()->On(SceneActiveChangedEventArgs::EventId,
                    TEventHandler::Keyed(&keyed, "probe", [&keyed](TEventArgs& e) { keyed.onChange(e); }));
  std::vector<std::string> loaded, unloaded;
  // 99 cannot be mistaken for a delivery count here, so the later comparison with 0 also fails if
  // the success handler never ran.
  size_t seenWhenLoaded = 99;
  Scene().AddLoadSceneSuccess(EventHandler<LoadSceneSuccessEventArgs>::Keyed(this, "loaded", [&](LoadSceneSuccessEventArgs& e) {
    loaded.push_back(e.SceneAssetName());
    seenWhenLoaded = bound.seen.size();
  }));
  Scene().AddUnloadSceneSuccess(EventHandler<UnloadSceneSuccessEventArgs>::Keyed(
      this, "unloaded", [&](UnloadSceneSuccessEventArgs& e) { unloaded.push_back(e.SceneAssetName()); }));

  Scene().LoadScene("Game");
  EXPECT_TRUE(Scene().SceneIsLoading("Game"));
  Until([&] { return Scene().SceneIsLoaded("Game"); });
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  EXPECT_EQ(Active(), "Game");
  EXPECT_EQ(seenWhenLoaded, 0u) << "the change is queued until the event module's next tick";
  EXPECT_EQ(bound.seen, std::vector<std::string>{"Launch>Game"});
  EXPECT_EQ(keyed.seen, bound.seen);
  EXPECT_EQ(bound.payloadActive, "Game");
  EXPECT_TRUE(scenes().sceneByName("Launch").isValid()) << "additive mode unloads nothing";

  // Handlers built anew at the unsubscribing site find their subscriptions.
  zun::events()->Off(SceneActiveChangedEventArgs::EventId, TEventHandler::Bind(&bound, &ChangeProbe::onChange));
  // This lambda is a different one and does nothing. It still removes the subscription, since a
  // keyed handler is matched by owner and key and not by its function.
  zun::events()->Off(SceneActiveChangedEventArgs::EventId, TEventHandler::Keyed(&keyed, "probe", [](TEventArgs&) {}));
  LoadAndWait("Shop");
  // Gives a queued change the time to be delivered; without it the counts of 1 below could hold
  // just because nothing had been sent yet.
  Frames();
  EXPECT_EQ(Active(), "Shop");
  EXPECT_EQ(bound.seen.size(), 1u);
  EXPECT_EQ(keyed.seen.size(), 1u);
  // The scene loaded last stands first and is the active one. Launch is absent because the engine
  // opened it, not the module.
  EXPECT_EQ(Scene().SceneOrder(), (std::vector<std::string>{"Shop", "Game"}));

  const kiosa::Handle<kiosa::SceneObject> shopRoot(Root("Shop", "ShopRoot"));
  ASSERT_TRUE(shopRoot);
  // The request takes effect in two steps: the scene leaves the order and counts as unloading at
  // once, while its objects are destroyed later.
  Scene().UnloadScene("Shop");
  EXPECT_TRUE(Scene().SceneIsUnloading("Shop"));
  EXPECT_EQ(Scene().SceneOrder(), std::vector<std::string>{"Game"}) << "out of the order at once";
  Until([&] { return !Scene().SceneIsUnloading("Shop"); });
  EXPECT_FALSE(Scene().SceneIsLoaded("Shop"));
  EXPECT_EQ(unloaded, std::vector<std::string>{"Shop"});
  EXPECT_FALSE(shopRoot.alive()) << "unloading destroys the scene's objects";
  EXPECT_EQ(Active(), "Game");
  EXPECT_FALSE(load->HasSceneAsset("Shop"));
}

// The order shrinks from Shop, Game to Game and then to nothing, where Launch takes over. The
// engine may already have picked a new active scene during the unload, so the announced change
// must still name the unloaded scene as the previous one.
TEST_F(SceneModule, UnloadingTheActiveSceneAnnouncesTheNextOneEvenWhenTheEngineMovedFirst) {
  Scene().SetLoadMode(LoadSceneMode::Additive);
  LoadAndWait("Game");
  LoadAndWait("Shop");
  // Flushes the changes queued by the two loads before the probe subscribes, so that it sees the
  // unloads alone.
  Frames();
  ChangeProbe probe;
  zun::events()->On(SceneActiveChangedEventArgs::EventId, TEventHandler::Bind(&probe, &ChangeProbe::onChange));

  Scene().UnloadScene("Shop");
  Until([&] { return !Scene().SceneIsLoaded("Shop"); });
  Frames();
  EXPECT_EQ(Active(), "Game") << "the next scene of the order";
  Scene().UnloadScene("Game");
  Until([&] { return !Scene().SceneIsLoaded("Game"); });
  Frames();
  EXPECT_EQ(Active(), "Launch") << "with the order empty, the start scene";
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"Shop>Game", "Game>Launch"}));
}

// No load mode is set, so this runs in the module's default, where a load replaces the scene
// before it. Unload events come for scenes the module loaded; Launch disappears without one.
TEST_F(SceneModule, SingleModeUnloadsThePreviousSceneAfterTheSwitch) {
  std::vector<std::string> unloaded;
  Scene().AddUnloadSceneSuccess(EventHandler<UnloadSceneSuccessEventArgs>::Keyed(
      this, "unloaded", [&](UnloadSceneSuccessEventArgs& e) { unloaded.push_back(e.SceneAssetName()); }));
  LoadAndWait("Game");
  Frames(2);
  EXPECT_FALSE(scenes().sceneByName("Launch").isValid()) << "the start scene goes through the engine directly";
  EXPECT_TRUE(unloaded.empty());

  LoadAndWait("scenes/Shop");
  Until([&] { return !Scene().SceneIsLoaded("Game"); });
  EXPECT_EQ(unloaded, std::vector<std::string>{"Game"}) << "a listed scene goes through the module";
  EXPECT_EQ(Active(), "Shop");

  // A name written with folders is found by the engine's bare scene name as well.
  LoadAndWait("Game");
  Until([&] { return !Scene().SceneIsLoaded("scenes/Shop"); });
  // The event repeats the name as it was requested, with its folder, although the engine calls the
  // scene Shop.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Game", "scenes/Shop"}));
}

// The set-up leaves one scene in each state: Shop loaded, Game unloading, Extra loading, and
// Launch open in the engine but not loaded by the module. No frame runs after the last two
// requests, so these states hold for the whole table.
TEST_F(SceneModule, RefusedRequestsRaiseAndChangeNothing) {
  Scene().SetLoadMode(LoadSceneMode::Additive);
  LoadAndWait("Shop");
  LoadAndWait("Game");
  Scene().UnloadScene("Game");
  content.write("scenes/Extra.scene.json", R"({"roots": []})");
  scenes().setBuildList({"scenes/Launch", "scenes/Game", "scenes/Shop", "scenes/Extra"});
  Scene().LoadScene("Extra");

  struct Case {
    bool load;
    const char* name;
    const char* message;
  };
  // Unloading Launch is refused although it is open, because the module goes by the scenes it
  // loaded itself. Game and Extra are tried with both operations, since a pending request blocks
  // either one.
  const Case cases[] = {
      {true, "", "Scene asset name is invalid."},
      {false, "", "Scene asset name is invalid."},
      {true, "Game", "Scene asset 'Game' is being unloaded."},
      {false, "Game", "Scene asset 'Game' is being unloaded."},
      {true, "Extra", "Scene asset 'Extra' is being loaded."},
      {false, "Extra", "Scene asset 'Extra' is being loaded."},
      {true, "Shop", "Scene asset 'Shop' is already loaded."},
      {false, "Launch", "Scene asset 'Launch' is not loaded yet."},
  };
  const int waiting = load->Tasks().WaitingTaskCount();
  const std::vector<std::string> order = Scene().SceneOrder();
  for (const Case& c : cases) {
    const std::string raised = RaisedMessage([&] {
      if (c.load)
        Scene().LoadScene(c.name);
      else
        Scene().UnloadScene(c.name);
    });
    EXPECT_EQ(raised, c.message) << (c.load ? "load " : "unload ") << c.name;
    EXPECT_EQ(load->Tasks().WaitingTaskCount(), waiting);
    EXPECT_EQ(Scene().SceneOrder(), order);
  }
  EXPECT_EQ(RaisedMessage([&] { Scene().SceneIsLoaded(""); }), "Scene asset name is invalid.");
}

// A failure goes to the event when it has a handler and is raised as an exception when it has
// none; the same missing scene is loaded twice to see both.
TEST_F(SceneModule, LoadFailureReachesTheFailureEventOrIsRaised) {
  std::vector<std::string> failures;
  Scene().AddLoadSceneFailure(EventHandler<LoadSceneFailureEventArgs>::Keyed(
      this, "failed", [&](LoadSceneFailureEventArgs& e) { failures.push_back(e.ErrorMessage()); }));
  Scene().LoadScene("Nowhere");
  Until([&] { return !Scene().SceneIsLoading("Nowhere"); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0],
            "Load scene failure, scene asset name 'Nowhere', status 'AssetError', error message 'Can not load asset "
            "'Nowhere' fail the engine gives no load operation for it'.");
  EXPECT_FALSE(Scene().SceneIsLoaded("Nowhere"));

  Scene().RemoveLoadSceneFailure(EventHandler<LoadSceneFailureEventArgs>::Keyed(this, "failed", nullptr));
  Scene().LoadScene("Nowhere");
  Until([&] { return !Scene().SceneIsLoading("Nowhere"); });
  EXPECT_EQ(failures.size(), 1u);
  // One and not two: the first failure had a handler and was not raised.
  EXPECT_EQ(Exceptions("Load scene failure, scene asset name 'Nowhere'"), 1);
  Frames();
  EXPECT_EQ(load->Tasks().FreeAgentCount(), 5);
}

// The engine refuses to unload its last loaded scene. Single mode brings that about, since Game
// has replaced Launch and stands alone.
TEST_F(SceneModule, UnloadTheEngineRefusesRunsTheFailureCallbackAndCanBeRetried) {
  LoadAndWait("Game");
  Frames(2);
  ASSERT_EQ(scenes().loadedScenes().size(), 1u) << "Game is the last loaded scene";
  std::vector<std::string> failures;
  Scene().AddUnloadSceneFailure(EventHandler<UnloadSceneFailureEventArgs>::Keyed(
      this, "failed", [&](UnloadSceneFailureEventArgs& e) { failures.push_back(e.SceneAssetName()); }));

  Scene().UnloadScene("Game");
  EXPECT_TRUE(Scene().SceneIsUnloading("Game"));
  EXPECT_TRUE(failures.empty()) << "reported in a later frame, not inside the call";
  Until([&] { return !failures.empty(); });
  EXPECT_EQ(failures, std::vector<std::string>{"Game"});
  EXPECT_FALSE(Scene().SceneIsUnloading("Game"));
  // The failure puts the scene back to loaded rather than leaving it half unloaded, which is what
  // allows the later retry.
  EXPECT_TRUE(Scene().SceneIsLoaded("Game"));

  Scene().RemoveUnloadSceneFailure(EventHandler<UnloadSceneFailureEventArgs>::Keyed(this, "failed", nullptr));
  Scene().UnloadScene("Game");
  Frames(2);
  EXPECT_EQ(Exceptions("Unload scene failure, scene asset name 'Game'."), 1);
  EXPECT_FALSE(Scene().SceneIsUnloading("Game"));

  // Once it is no longer the last scene, the same scene unloads.
  Scene().SetLoadMode(LoadSceneMode::Additive);
  LoadAndWait("Shop");
  Scene().UnloadScene("Game");
  Until([&] { return !Scene().SceneIsLoaded("Game"); });
  EXPECT_FALSE(scenes().sceneByName("Game").isValid());
}

TEST_F(SceneModule, OnlyTheActiveSceneKeepsItsDispatcherAndListener) {
  // Game is loaded by the engine itself before the module exists, which leaves two open scenes
  // that each have a dispatcher and a listener for the fix to sort out.
  auto op = scenes().loadSceneAsync("Game");
  Until([&] { return op->isDone(); });
  // Must come before the first Scene() call, since the fix looks for components by these class
  // names: dispatcher, input module, listener.
  SetSceneInputComponentClasses({"Test.Dispatcher", "Test.InputModule", "Test.Listener"});
  ASSERT_EQ(Active(), "Launch");
  Scene();  // the module's creation runs the fix
  EXPECT_TRUE(On<Dispatcher>("Launch", "LaunchUI")->enabled());
  EXPECT_NE(On<InputModule>("Launch", "LaunchUI"), nullptr) << "the dispatcher in use gets an input module";
  EXPECT_TRUE(On<Listener>("Launch", "LaunchUI")->enabled());
  EXPECT_FALSE(On<Dispatcher>("Game", "GameUI")->enabled());
  EXPECT_FALSE(On<Listener>("Game", "Cam")->enabled());

  Scene().SetLoadMode(LoadSceneMode::Additive);
  LoadAndWait("Shop");
  EXPECT_FALSE(On<Dispatcher>("Launch", "LaunchUI")->enabled());
  EXPECT_FALSE(On<Listener>("Launch", "LaunchUI")->enabled());
  kiosa::SceneObject* made = Root("Shop", "EventSystem");
  ASSERT_NE(made, nullptr) << "a scene without a dispatcher gets one";
  EXPECT_NE(made->getComponent<Dispatcher>(), nullptr);
  EXPECT_NE(made->getComponent<InputModule>(), nullptr);
}

// The shutdown asks for the unloads, and the module is gone before they finish. The checks
// therefore go to the engine's scenes and not through Scene().
TEST_F(SceneModule, ShutdownUnloadsTheLoadedScenesAndIgnoresLateAnswers) {
  Scene().SetLoadMode(LoadSceneMode::Additive);
  LoadAndWait("Game");
  LoadAndWait("Shop");
  ModuleEntry::ShutdownModule<SceneCommon>();
  Frames(3);
  EXPECT_FALSE(scenes().sceneByName("Game").isValid());
  EXPECT_FALSE(scenes().sceneByName("Shop").isValid());
  EXPECT_EQ(Exceptions(""), 0) << "the unload answers find the module gone and are dropped";
}

}  // namespace
}  // namespace Zun::Testing
