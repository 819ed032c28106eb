// Asynchronous loads through the task pool and the five agents: one engine load per path,
// waiting requests served from the pool, the agent limit, task order, failures, folder loads
// and shutdown with loads in flight.

#include <gtest/gtest.h>

#include "content/load/asset_array.h"
#include "kernel/pool/i_object_pool_manager.h"
#include "tests/content/content_fixture.h"
#include "tests/kernel/raised_message.h"

namespace Zun::Testing {
namespace {

using kiosa::AssetKind;
using kiosa::Handle;

// Fixture for loads that finish over several frames. Tests set a latency per path to hold agents
// busy, step frames, and read the task pool's counts between steps.
class LoadAgents : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // These seven files and SDKConfig make eight text assets in the folder, the length the folder
    // test expects.
    for (int i = 0; i < 7; ++i) content.write("config/f" + std::to_string(i) + ".json", "{}");
    content.write("config/SDKConfig.json", "{}");
    content.write("scenes/build.json", R"(["scenes/Launch", "scenes/Game"])");
    content.write("scenes/Launch.scene.json", R"({"roots": [{"name": "LaunchRoot"}]})");
    content.write("scenes/Game.scene.json", R"({"roots": [{"name": "GameRoot"}]})");
    load = &StartLoading();
  }
  /// Steps until `done` holds (at most 20 frames); the frames it took.
  int FramesUntil(const std::function<bool()>& done) {
    int n = 0;
    while (!done() && n < 20) {
      Frames();
      ++n;
    }
    EXPECT_TRUE(done());
    return n;
  }
  const TaskPool<LoadTaskBase>& tasks() const { return load->Tasks(); }

  LoadCommon* load = nullptr;
  LoadRecorder record;
};

TEST_F(LoadAgents, SamePathTwiceIsOneEngineLoadAndTwoBorrows) {
  // Keeps the first load open for three frames, so that the second request meets a path that is
  // still loading.
  resources().setLatency("config/f0", 3);
  load->LoadAssetAsync<kiosa::TextAsset>("config/f0", record.Callbacks(), Payload("first"));
  load->LoadAssetAsync<kiosa::TextAsset>("config/f0", record.Callbacks(), Payload("second"));
  EXPECT_EQ(record.answers(), 0) << "nothing answers inside the requesting call";
  Frames();
  EXPECT_EQ(tasks().WorkingAgentCount(), 1);
  EXPECT_EQ(tasks().WaitingTaskCount(), 1) << "the second request waits while the path loads";

  FramesUntil([&] { return record.successes.size() == 2; });
  ASSERT_EQ(record.successes.size(), 2u);
  // The second request is answered with the asset the first one brought in, so the engine reads
  // the path once.
  EXPECT_EQ(resources().timesRead("config/f0"), 1);
  EXPECT_EQ(record.successes[0].userData.as<std::string>(), "first");
  EXPECT_EQ(record.successes[1].userData.as<std::string>(), "second");
  const auto asset = record.successes[0].asset.as<Handle<kiosa::TextAsset>>();
  EXPECT_TRUE(asset);
  EXPECT_EQ(record.successes[1].asset.as<Handle<kiosa::TextAsset>>(), asset);
  EXPECT_EQ(load->BorrowCount(asset), 2);
  EXPECT_FLOAT_EQ(record.successes[0].duration, 0.06f) << "three frames of 20 ms";
  EXPECT_FLOAT_EQ(record.successes[1].duration, 0.0f) << "counted from its last start, a pool hit";
  EXPECT_FALSE(record.progress_.empty());

  // Each success carries a borrow of its own, so the same asset has to be given back twice to get
  // from 2 to 0.
  load->UnloadAsset(record.successes[0].asset);
  load->UnloadAsset(record.successes[1].asset);
  EXPECT_EQ(load->BorrowCount(asset), 0);
}

TEST_F(LoadAgents, SixLoadsRunOnFiveAgents) {
  for (int i = 0; i < 6; ++i) {
    // With three frames of latency no load can finish in the first frame, so the sixth request
    // must find all five agents taken.
    resources().setLatency("config/f" + std::to_string(i), 3);
    load->LoadAssetAsync<kiosa::TextAsset>("config/f" + std::to_string(i), record.Callbacks());
  }
  Frames();
  EXPECT_EQ(tasks().WorkingAgentCount(), 5);
  EXPECT_EQ(tasks().WaitingTaskCount(), 1);
  EXPECT_EQ(tasks().WaitingListTasks().First()->Value()->AssetName(), "config/f5");

  FramesUntil([&] { return record.successes.size() == 5; });
  EXPECT_EQ(tasks().WaitingTaskCount(), 1) << "the agents are freed at the next tick";
  EXPECT_EQ(resources().timesRead("config/f5"), 0);
  // One tick both frees the five finished agents and starts the waiting load: waiting goes from 1
  // to 0, and one agent is working.
  Frames();
  EXPECT_EQ(tasks().WaitingTaskCount(), 0);
  EXPECT_EQ(tasks().WorkingAgentCount(), 1);
  FramesUntil([&] { return record.successes.size() == 6; });
  EXPECT_EQ(record.successes[5].path, "config/f5");
}

TEST_F(LoadAgents, AssetTasksStartBeforeSceneTasks) {
  // The scene is requested first and so gets serial id 1, yet the five asset requests after it are
  // placed ahead of it in the waiting list.
  load->LoadSceneAsync("Game", LoadSceneCallbacks([](const std::string&, float, const Payload&) {}));
  for (int i = 0; i < 5; ++i) {
    resources().setLatency("config/f" + std::to_string(i), 3);
    load->LoadAssetAsync<kiosa::TextAsset>("config/f" + std::to_string(i), record.Callbacks());
  }
  ASSERT_EQ(tasks().WaitingTaskCount(), 6);
  EXPECT_FALSE(tasks().WaitingListTasks().First()->Value()->IsScene()) << "queued later, waits first";
  // Five agents take the five asset tasks, and their latency keeps them busy, so the scene task is
  // the one left over.
  Frames();
  ASSERT_EQ(tasks().WaitingTaskCount(), 1);
  EXPECT_TRUE(tasks().WaitingListTasks().First()->Value()->IsScene());
  EXPECT_EQ(tasks().WaitingListTasks().First()->Value()->SerialId(), 1) << "serial ids count across kinds";
}

TEST_F(LoadAgents, FailedRequestsReportAndThePathCanBeRequestedAgain) {
  struct Case {
    const char* path;
    const char* failure;  // simulated engine failure, or nullptr
    const char* message;
  };
  // The first two paths fail as assets that do not exist, whether the engine fails or the file is
  // absent. The last two, one climbing out of the content folder and one absolute, get a different
  // message.
  const Case cases[] = {
      {"config/f1", "broken bytes", "Can not load asset 'config/f1' from asset bundle which is not exist."},
      {"config/none", nullptr, "Can not load asset 'config/none' from asset bundle which is not exist."},
      {"../secret", nullptr, "Can not load asset '../secret' fail "},
      {"/etc/passwd", nullptr, "Can not load asset '/etc/passwd' fail "},
  };
  for (const Case& c : cases) {
    if (c.failure) resources().setFailure(c.path, c.failure);
    // A fresh recorder and an emptied log in each round keep the counts below to one case.
    LoadRecorder r;
    lines.clear();
    load->LoadAssetAsync(c.path, AssetKind::Text, r.Callbacks(), Payload());
    FramesUntil([&] { return r.answers() == 1; });
    ASSERT_EQ(r.failures.size(), 1u) << c.path;
    EXPECT_EQ(r.failures[0].status, LoadStatus::AssetError);
    // rfind with position 0 compares only the start of the message, so whatever follows the
    // expected text is left open.
    EXPECT_EQ(r.failures[0].message.rfind(c.message, 0), 0u) << r.failures[0].message;
    EXPECT_EQ(Exceptions(c.message), 0) << "a requester taking failures gets no Exception record";
    int errors = 0;
    for (const auto& l : lines)
      if (l.type == kiosa::LogType::Error && l.message.find(c.message) != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << c.path;
    // The path is unmarked by the time the failure is reported, but the agent goes back only at
    // the next tick, hence the extra frame before the free agents are counted.
    EXPECT_FALSE(LoadCommonAgent::IsAssetLoading(c.path));
    Frames();
    EXPECT_EQ(tasks().FreeAgentCount(), 5) << c.path;
  }

  // Without this the simulated failure would hit the new request for config/f1 as well.
  resources().clearFailures();
  load->LoadAssetAsync<kiosa::TextAsset>("config/f1", record.Callbacks());
  Frames();
  EXPECT_EQ(tasks().WorkingAgentCount(), 1) << "a new request reaches the engine, it does not wait";
  FramesUntil([&] { return record.successes.size() == 1; });
  // The path was requested twice but read once: the attempt that failed does not count as a read.
  EXPECT_EQ(resources().timesRead("config/f1"), 1);
}

TEST_F(LoadAgents, FailureWithoutAFailureCallbackIsRaised) {
  int successes = 0;
  // Only a success callback is given, so the failure has no receiver and surfaces as an Exception
  // record. The path is still unmarked afterwards.
  load->LoadAssetAsync("config/none", [&](const std::string&, const Payload&, float, const Payload&) { ++successes; });
  FramesUntil([&] { return Exceptions("Can not load asset 'config/none'") == 1; });
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(LoadCommonAgent::IsAssetLoading("config/none"));
}

TEST_F(LoadAgents, FailureOfTheSettingsAssetIsOnlyAWarning) {
  resources().setFailure("config/SDKConfig", "broken");
  load->LoadAssetAsync("config/SDKConfig", AssetKind::Text, record.Callbacks(), Payload());
  // The requester still gets its failure; what differs for this path is the log, which holds a
  // warning and no Exception record.
  FramesUntil([&] { return record.answers() == 1; });
  EXPECT_EQ(record.failures.size(), 1u);
  EXPECT_EQ(Lines("[zun.warn] Can not load asset 'config/SDKConfig'").size(), 1u);
  EXPECT_EQ(Exceptions("config/SDKConfig"), 0);
}

TEST_F(LoadAgents, EmptyPathIsDroppedWithAnError) {
  // The request is turned away inside the call, before a task is queued, so neither callback ever
  // runs, even after more frames.
  load->LoadAssetAsync("", record.Callbacks());
  EXPECT_EQ(tasks().WaitingTaskCount(), 0);
  Frames(3);
  EXPECT_EQ(record.answers(), 0);
  EXPECT_EQ(Lines("[zun.error] Zun.load LoadAssetAsync path ::{null}").size(), 1u);
  // A callback set without a success callback is refused when it is built, before any load could
  // be asked for.
  EXPECT_EQ(RaisedMessage([&] { LoadCallbacks{LoadSuccessCallback()}; }), "Load asset success callback is invalid.");
}

TEST_F(LoadAgents, CallbackThatThrowsStillFreesItsAgentAndPath) {
  load->LoadAssetAsync("config/f2", [](const std::string&, const Payload&, float, const Payload&) {
    throw std::runtime_error("requester broke");
  });
  // The exception does not escape the frame step: it is logged, and the clean-up of path and agent
  // goes on as after a normal load.
  FramesUntil([&] { return Exceptions("requester broke") == 1; });
  EXPECT_FALSE(LoadCommonAgent::IsAssetLoading("config/f2"));
  Frames();
  EXPECT_EQ(tasks().FreeAgentCount(), 5);
  EXPECT_EQ(load->BorrowCount("config/f2", AssetKind::Text), 1) << "the borrow was counted before the callback";
}

TEST_F(LoadAgents, FolderLoadsSucceedWithTheirArrayAlsoWhenEmpty) {
  content.mkdir("empty");
  // A folder without matching assets is a success with an array of length 0, not a failure.
  load->LoadAssetAllAsync<kiosa::TextAsset>("empty", record.Callbacks());
  load->LoadAssetAllAsync<kiosa::TextAsset>("config", record.Callbacks());
  Frames();
  ASSERT_EQ(record.successes.size(), 2u) << "a folder load completes inside the agent's start";
  const auto empty = record.successes[0].asset.as<Handle<AssetArray>>();
  const auto config = record.successes[1].asset.as<Handle<AssetArray>>();
  ASSERT_TRUE(empty && config);
  EXPECT_EQ(empty->Length(), 0);
  EXPECT_EQ(config->Length(), 8);
  EXPECT_EQ(load->BorrowCount(config), 1);

  // The array is pooled as one entry: the second request for the folder gets the same array and
  // raises its borrows from 1 to 2.
  load->LoadAssetAllAsync<kiosa::TextAsset>("config", record.Callbacks());
  Frames();
  ASSERT_EQ(record.successes.size(), 3u);
  EXPECT_EQ(record.successes[2].asset.as<Handle<AssetArray>>(), config) << "answered from the pool";
  EXPECT_EQ(load->BorrowCount(config), 2);
}

TEST_F(LoadAgents, TheLatestAsynchronousRequestDecidesWhetherAPinnedAssetMayGo) {
  // The false pins the asset, so by itself this load would keep it through release passes.
  const Handle<kiosa::TextAsset> pinned = load->LoadAsset<kiosa::TextAsset>("config/f3", false);
  load->LoadAssetAsync<kiosa::TextAsset>("config/f3", record.Callbacks());
  FramesUntil([&] { return record.successes.size() == 1; });
  EXPECT_EQ(load->BorrowCount(pinned), 2);
  // Both borrows, the synchronous and the asynchronous one, must go back first, because a release
  // pass spares borrowed assets whatever their pinning.
  load->UnloadAsset(pinned);
  load->UnloadAsset(record.successes[0].asset);
  load->AssetPool()->ReleaseAllUnused();
  EXPECT_FALSE(pinned.alive()) << "the asynchronous request made it releasable";
}

TEST_F(LoadAgents, SceneLoadCompletesOnceAndStandsInThePoolUntilUnloaded) {
  ASSERT_TRUE(scenes().openStartScene());
  int successes = 0;
  std::vector<std::string> unloads;
  load->LoadSceneAsync("Game", LoadSceneCallbacks([&](const std::string&, float, const Payload&) { ++successes; }));
  FramesUntil([&] { return successes > 0; });
  // Extra frames after the first success give a second report the time to show up.
  Frames(3);
  EXPECT_EQ(successes, 1) << "the completion notification and the per-frame check report it once";
  EXPECT_TRUE(load->HasSceneAsset("Game"));
  EXPECT_TRUE(scenes().sceneByName("Game").isValid());

  // The pool's marker goes within this call, while the engine's scene goes in later frames; the
  // callback marks that second moment.
  load->UnloadScene("Game", UnloadSceneCallbacks([&](const std::string& name, const Payload&) {
                      unloads.push_back(name);
                    }));
  EXPECT_FALSE(load->HasSceneAsset("Game"));
  EXPECT_FALSE(load->IsPooled("Game", AssetKind::Scene)) << "the marker is released at once";
  FramesUntil([&] { return !unloads.empty(); });
  EXPECT_FALSE(scenes().sceneByName("Game").isValid());
  // The module no longer holds the scene, so a second unload raises instead of calling back.
  EXPECT_EQ(RaisedMessage([&] { load->UnloadScene("Game", UnloadSceneCallbacks([](auto&, auto&) {})); }),
            "Can not find asset of scene 'Game'.");
}

TEST_F(LoadAgents, ShutdownWithLoadsInFlightDropsThemWithoutCallbacks) {
  // Seven requests on five agents leave two waiting, so the shutdown meets running and queued
  // tasks alike.
  for (int i = 0; i < 7; ++i) {
    resources().setLatency("config/f" + std::to_string(i), 5);
    load->LoadAssetAsync<kiosa::TextAsset>("config/f" + std::to_string(i), record.Callbacks());
  }
  Frames();
  ASSERT_EQ(tasks().WorkingAgentCount(), 5);
  // The fixture's load pointer belongs to the module shut down here, so the last request of the
  // test goes through zun::load().
  ModuleEntry::ShutdownModule<LoadCommon>();
  const size_t progressBefore = record.progress_.size();
  // Ten frames outlast the latency of five, so a load that had survived the shutdown would have
  // answered by now.
  Frames(10);
  EXPECT_EQ(record.answers(), 0);
  EXPECT_EQ(record.progress_.size(), progressBefore);
  // The set of loading paths is reached through the class, not through a module. A path left in it
  // would make the new module's request for config/f0 wait for a load that no longer runs.
  EXPECT_EQ(LoadCommonAgent::LoadingAssetCount(), 0);
  EXPECT_FALSE(ModuleEntry::GetModule<IObjectPoolManager>()->HasObjectPool<ResourceObject>(LoadCommon::kAssetPoolName));
  EXPECT_EQ(Exceptions(""), 0);

  // A new module starts afresh.
  zun::load()->LoadAssetAsync<kiosa::TextAsset>("config/f0", record.Callbacks());
  FramesUntil([&] { return record.successes.size() == 1; });
}

}  // namespace
}  // namespace Zun::Testing
