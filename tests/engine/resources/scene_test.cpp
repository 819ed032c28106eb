/*
 * Drives SceneManager through a Player whose content files the tests write themselves, stepping
 * frames by hand so that the stages of a load or unload can be observed one at a time. The fixture
 * provides a build list and scene files and records active-scene changes as "before->after"
 * strings. Loads and unloads return an operation that is polled for progress and result, while
 * requests that cannot start return null and log an error. Most tests open the start scene first,
 * because the later steps need a loaded, active scene to work against.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/scene_manager.h"
#include "engine/resources/transform_kinds.h"
#include "tests/engine/resources/content_dir.h"
#include "tests/engine/resources/test_types.h"

namespace kiosa::test {
namespace {

class Scenes : public RegisteredContentTest {
 protected:
  // The initializer of scenes runs before this body, so the manager already exists when build.json
  // is written; the build list therefore has to be read after the manager is created.
  Scenes() {
    // Shop is listed but gets no file here. The NoFile refusal depends on that, and the test that
    // needs a Shop file writes its own.
    content.write("scenes/build.json", R"(["scenes/Launch", "scenes/Game", "scenes/Shop"])");
    content.write("scenes/Launch.scene.json", R"({"roots": [{"name": "Manager"}]})");
    content.write("scenes/Game.scene.json", R"({"roots": [
        {"id": 1, "name": "Board", "components": [{"type": "Test.Score", "refs": {"target": {"node": 2}}}]},
        {"id": 2, "name": "Hud", "children": [{"name": "Coins"}]}]})");
    scenes.onActiveSceneChanged([this](const SceneHandle& before, const SceneHandle& now) {
      changes.push_back(before.name + "->" + now.name);
    });
  }
  SceneManager& scenes = player.system<SceneManager>();
  std::vector<std::string> changes;
};

TEST_F(Scenes, StartSceneReplacesThePlaceholder) {
  EXPECT_EQ(scenes.buildList(), (std::vector<std::string>{"scenes/Launch", "scenes/Game", "scenes/Shop"}));
  ASSERT_TRUE(scenes.openStartScene());
  EXPECT_EQ(scenes.activeScene().name, "Launch");
  EXPECT_EQ(scenes.sceneAtBuildIndex(0), scenes.activeScene());
  EXPECT_NE(scenes.activeScene().get()->findRoot("Manager"), nullptr);
  EXPECT_EQ(changes, (std::vector<std::string>{"Main->Launch"}));
  // The list of loaded scenes is checked after a frame, by which time the placeholder "Main" must
  // be gone from it.
  frames();
  ASSERT_EQ(scenes.loadedScenes().size(), 1u);
  EXPECT_EQ(scenes.loadedScenes()[0].name, "Launch");
}

TEST_F(Scenes, AdditiveLoadWithProgressActivationAndUnload) {
  ASSERT_TRUE(scenes.openStartScene());
  // Drops the "Main->Launch" entry so that the comparisons below see only what happens from here
  // on.
  changes.clear();
  // With a latency of 4 the load takes four frames. Loading covers the first 0.9 of the progress,
  // so one frame adds 0.9 / 4 = 0.225; the fourth frame reaches 0.9 and activates the scene at
  // once, which is why 1.0 is seen instead.
  resources.setLatency("scenes/Game", 4);
  auto load = scenes.loadSceneAsync("Game");
  ASSERT_TRUE(load);
  int completed = 0;
  load->onCompleted([&](SceneOperation& op) {
    ++completed;
    EXPECT_TRUE(op.scene().isValid());
  });
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    // Checked before the step, so an operation that finishes in fewer than four frames fails here.
    EXPECT_FALSE(load->isDone());
    frames();
    progress.push_back(load->progress());
  }
  EXPECT_THAT(progress, ::testing::ElementsAre(::testing::FloatEq(0.225f), ::testing::FloatEq(0.45f),
                                               ::testing::FloatEq(0.675f), 1.0f));
  ASSERT_TRUE(load->succeeded()) << load->error();
  EXPECT_EQ(completed, 1);

  const SceneHandle game = load->scene();
  EXPECT_EQ(game.name, "Game");
  EXPECT_EQ(scenes.activeScene().name, "Launch") << "an additive load does not change the active scene";
  EXPECT_TRUE(changes.empty());
  Scene* gameScene = game.get();
  ASSERT_NE(gameScene, nullptr);
  ASSERT_EQ(gameScene->rootCount(), 2);
  SceneObject* board = gameScene->findRoot("Board");
  SceneObject* hud = gameScene->findRoot("Hud");
  ASSERT_TRUE(board && hud);
  EXPECT_EQ(board->getComponent<Score>()->target.get(), hud) << "references across the file's roots";
  // Board wakes while Hud, the later root, is still inactive, yet its target is already bound:
  // references are resolved across the whole file before the first object is activated.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Board:awake children=0 target=Hud(inactive)", "Board:enable"}));

  std::vector<std::string> second;
  auto token = scenes.onActiveSceneChanged([&](const SceneHandle& b, const SceneHandle& n) { second.push_back(b.name + "->" + n.name); });
  EXPECT_TRUE(scenes.setActiveScene(game));
  EXPECT_EQ(changes, (std::vector<std::string>{"Launch->Game"}));
  EXPECT_EQ(second, (std::vector<std::string>{"Launch->Game"}));
  // New objects go into the active scene, so this proves that the switch reached the world and not
  // just the manager's handle.
  EXPECT_EQ(SceneObject::create("spawned")->scene(), gameScene);
  // From here on this listener must stay silent: second still has one entry after the unload
  // below, while changes gets another.
  scenes.removeActiveSceneListener(token);
  EXPECT_TRUE(scenes.setActiveScene(game));  // already active: no change, no notification
  EXPECT_EQ(changes.size(), 1u);

  // A handle can still be asked whether its object exists after the destruction, which the raw
  // board pointer cannot.
  Handle<SceneObject> kept(board);
  // Latency applies to unloading as well. The scene leaves the world within the call, its objects
  // go in the first frame, and the operation completes in the second, so progress after one frame
  // is 1 / 2.
  resources.setLatency("scenes/Game", 2);
  auto unload = scenes.unloadSceneAsync("Game");
  ASSERT_TRUE(unload);
  EXPECT_FALSE(game.isValid()) << "out of the world at once";
  EXPECT_EQ(scenes.activeScene().name, "Launch");
  EXPECT_EQ(changes, (std::vector<std::string>{"Launch->Game", "Game->Launch"}));
  EXPECT_EQ(second.size(), 1u);
  EXPECT_TRUE(kept) << "objects are destroyed at the end of the frame";
  frames();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(unload->isDone());
  EXPECT_EQ(unload->progress(), 0.5f);
  frames();
  EXPECT_TRUE(unload->succeeded());
  EXPECT_EQ(unload->scene().name, "Game");
  // An id of 0 marks the empty handle that is returned when no loaded scene has the name.
  EXPECT_EQ(scenes.sceneByName("Game").id, 0u);

  // The full path is accepted as well as the short name. The latency of 2 still holds, hence the
  // two frames below.
  auto again = scenes.loadSceneAsync("scenes/Game");
  ASSERT_TRUE(again);
  frames(2);
  ASSERT_TRUE(again->succeeded());
  EXPECT_NE(again->scene(), game) << "a reloaded scene gets a new handle";
  EXPECT_FALSE(game.isValid());
}

// No latency is set here, so it is the flag that holds the operation at 0.9 through three frames.
// Until activation the scene cannot be found by name; once the flag is raised, one more frame
// completes the load.
TEST_F(Scenes, ActivationWaitsForTheFlag) {
  ASSERT_TRUE(scenes.openStartScene());
  auto load = scenes.loadSceneAsync("Game");
  load->setAllowSceneActivation(false);
  frames(3);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(load->progress(), 0.9f);
  EXPECT_EQ(scenes.sceneByName("Game").id, 0u);
  load->setAllowSceneActivation(true);
  frames();
  EXPECT_TRUE(load->succeeded());
  EXPECT_TRUE(scenes.sceneByName("Game").isValid());
}

TEST_F(Scenes, ExternalSwitchesOfTheActiveSceneAreNotified) {
  ASSERT_TRUE(scenes.openStartScene());
  Scene& other = player.world().createScene("Side");
  // The switch goes to the world directly, past the manager, so the listeners hear of it during
  // the next frame and not within this call.
  player.world().setActiveScene(other);
  EXPECT_EQ(changes, (std::vector<std::string>{"Main->Launch"}));
  frames();
  EXPECT_EQ(changes, (std::vector<std::string>{"Main->Launch", "Launch->Side"}));
}

TEST_F(Scenes, PersistentObjectsSurviveTheirScene) {
  ASSERT_TRUE(scenes.openStartScene());
  auto load = scenes.loadSceneAsync("Game");
  frames();
  SceneObject* keeper = SceneObject::createIn(*load->scene().get(), "Keeper");
  // Moves the object out of Game into the persistent scene, so the unload that follows no longer
  // covers it.
  player.world().keepAcrossScenes(*keeper);
  Handle<SceneObject> kept(keeper);
  scenes.unloadSceneAsync("Game");
  frames(2);
  EXPECT_TRUE(kept);
  EXPECT_EQ(keeper->scene(), scenes.persistentScene().get());
  EXPECT_TRUE(scenes.persistentScene().isValid());
}

// The file exists, so the call still returns an operation. The fault in its content surfaces a
// frame later: the operation is done but not succeeded, the scene is not registered under its
// name, and exactly one error is logged.
TEST_F(Scenes, ABadSceneFileFailsTheLoadWithFileAndNode) {
  ASSERT_TRUE(scenes.openStartScene());
  content.write("scenes/Shop.scene.json", R"({"roots": [{"id": 3, "name": "Counter", "components": [{"type": "Test.Nope"}]}]})");
  auto load = scenes.loadSceneAsync("Shop");
  ASSERT_TRUE(load);
  frames();
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->succeeded());
  EXPECT_NE(load->error().find("Shop.scene.json) could not be loaded: node 3 'Counter': component 0 'Test.Nope': unknown class"),
            std::string::npos)
      << load->error();
  EXPECT_EQ(scenes.sceneByName("Shop").id, 0u);
  EXPECT_EQ(log.errors().size(), 1u);
}

// One refused request: call must return null, and error must be the complete text of the last
// logged error.
struct Refusal {
  const char* name;
  std::function<std::shared_ptr<SceneOperation>(SceneManager&)> call;
  const char* error;
};

class SceneRefusals : public Scenes, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneRefusals, GiveNoOperationAndAnError) {
  // Leaves Launch as the one loaded scene, which the AlreadyLoaded and UnloadTheLastScene rows
  // rely on.
  ASSERT_TRUE(scenes.openStartScene());
  EXPECT_EQ(GetParam().call(scenes), nullptr);
  ASSERT_FALSE(log.errors().empty());
  EXPECT_EQ(log.errors().back(), GetParam().error);
}

// The BeingLoaded row drops the first operation it gets, so the manager itself has to remember the
// load in flight for the second call to be refused. The persistent scene counts as not loaded,
// even though its handle can be obtained. The closing lambda turns the name field into the test
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneRefusals,
    ::testing::Values(
        Refusal{"NotOnTheBuildList", [](SceneManager& s) { return s.loadSceneAsync("Secret"); },
                "Scene 'Secret' cannot be loaded: it is not on the build list."},
        Refusal{"AlreadyLoaded", [](SceneManager& s) { return s.loadSceneAsync("Launch"); },
                "Scene 'Launch' cannot be loaded: it is loaded or being loaded already."},
        Refusal{"BeingLoaded", [](SceneManager& s) { s.loadSceneAsync("Game"); return s.loadSceneAsync("Game"); },
                "Scene 'Game' cannot be loaded: it is loaded or being loaded already."},
        Refusal{"NoFile", [](SceneManager& s) { return s.loadSceneAsync("Shop"); },
                "Scene 'Shop' cannot be loaded: there is no file scenes/Shop.scene.json."},
        Refusal{"UnloadNotLoaded", [](SceneManager& s) { return s.unloadSceneAsync("Game"); },
                "Scene 'Game' cannot be unloaded: it is not loaded."},
        Refusal{"UnloadTheLastScene", [](SceneManager& s) { return s.unloadSceneAsync("Launch"); },
                "Scene 'Launch' cannot be unloaded: it is the last loaded scene."},
        Refusal{"UnloadThePersistentScene", [](SceneManager& s) { return s.unloadSceneAsync(s.persistentScene()); },
                "Scene 'DontDestroyOnLoad' cannot be unloaded: it is not loaded."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneShutdown, OperationsInFlightGetNoCallback) {
  ContentDir content;
  content.write("scenes/build.json", R"(["scenes/A", "scenes/B"])");
  content.write("scenes/A.scene.json", R"({"roots": []})");
  content.write("scenes/B.scene.json", R"({"roots": [{"name": "b"}]})");
  // Declared outside the block so that the operation outlives the player and its manager; asking
  // it for its state afterwards must still work.
  std::shared_ptr<SceneOperation> op;
  int calls = 0;
  {
    Player player;
    player.system<Resources>().setRoot(content.dir());
    SceneManager& scenes = player.system<SceneManager>();
    // Five frames of latency against the single step below keep the load unfinished when the
    // player is destroyed.
    player.system<Resources>().setLatency("scenes/B", 5);
    op = scenes.loadSceneAsync("B");
    ASSERT_TRUE(op);
    op->onCompleted([&](SceneOperation&) { ++calls; });
    player.step(0.02f);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(op->scene().isValid());
}

}  // namespace
}  // namespace kiosa::test
