/*
 * Follows asynchronous loads from request to completion, with time moved on by hand through
 * frames(). A request is pending when it is returned, advances once per frame, and on completion
 * holds either an asset or an error and runs its handlers. The tests cover sharing between
 * requests and the store of loaded assets, retries after failure, handlers that start new loads or
 * throw, and shutdown with a load still pending.
 */
#include <gtest/gtest.h>

#include "tests/engine/resources/content_dir.h"

namespace kiosa::test {
namespace {

class AsyncLoads : public ContentTest {};

TEST_F(AsyncLoads, CompleteInALaterFrameWithProgress) {
  content.write("prefab/tip.txt", "hello");
  // A latency of 4 frames makes each frame add a quarter, and quarters are exact floats, so the
  // progress values can be compared for equality.
  resources.setLatency("prefab/tip", 4);
  auto request = resources.loadAsync("prefab/tip", AssetKind::Text);
  std::vector<float> progress;
  int completions = 0;
  request->onCompleted([&](AssetRequest& r) {
    ++completions;
    EXPECT_EQ(r.assetAs<TextAsset>()->text(), "hello");
  });
  EXPECT_FALSE(request->isDone());
  // Making the request does not touch the file; the read happens in a later frame.
  EXPECT_EQ(resources.timesRead("prefab/tip"), 0);
  for (int i = 0; i < 4; ++i) {
    frames();
    progress.push_back(request->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(completions, 1);
  frames();
  EXPECT_EQ(completions, 1);
  int late = 0;
  request->onCompleted([&](AssetRequest&) { ++late; });  // already done: runs at once
  EXPECT_EQ(late, 1);
}

TEST_F(AsyncLoads, SamePathRequestedTwiceIsOneLoad) {
  content.write("a.txt", "a");
  auto first = resources.loadAsync("a", AssetKind::Text);
  auto second = resources.loadAsync("a", AssetKind::Text);
  // While a load is pending, a second request for its path gets the same object, so both handlers
  // below are attached to one request and both run.
  EXPECT_EQ(first, second);
  int calls = 0;
  first->onCompleted([&](AssetRequest&) { ++calls; });
  second->onCompleted([&](AssetRequest&) { ++calls; });
  frames();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(resources.timesRead("a"), 1);
  auto third = resources.loadAsync("a", AssetKind::Text);  // answered from the store, still later
  // A finished request is not handed out again. The new one takes a frame too, but gets the stored
  // asset without a second read.
  EXPECT_NE(third, first);
  EXPECT_FALSE(third->isDone());
  frames();
  EXPECT_EQ(third->asset(), first->asset());
  EXPECT_EQ(resources.timesRead("a"), 1);
}

// A failure is not remembered: once the file exists, a new request finds it, while the old request
// keeps its error.
TEST_F(AsyncLoads, AFailedPathCanBeRequestedAgain) {
  auto missing = resources.loadAsync("later", AssetKind::Text);
  frames();
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->error(), "No Text asset at 'later'.");
  EXPECT_FALSE(missing->asset());

  content.write("later.txt", "now");
  auto retry = resources.loadAsync("later", AssetKind::Text);
  EXPECT_NE(retry, missing);
  frames();
  ASSERT_TRUE(retry->succeeded());
  EXPECT_EQ(retry->assetAs<TextAsset>()->text(), "now");
}

TEST_F(AsyncLoads, ASimulatedFailureIsReportedAndClears) {
  content.write("config/SDKConfig.txt", "x");
  // The file exists, so the failure can only come from this setting, and the retry succeeds as
  // soon as it is cleared.
  resources.setFailure("config/SDKConfig", "disk on fire");
  auto failed = resources.loadAsync("config/SDKConfig");
  frames();
  EXPECT_FALSE(failed->succeeded());
  EXPECT_NE(failed->error().find("could not be loaded: disk on fire"), std::string::npos);
  EXPECT_EQ(log.errors().size(), 1u);
  resources.clearFailures();
  auto again = resources.loadAsync("config/SDKConfig");
  frames();
  EXPECT_TRUE(again->succeeded());
}

TEST_F(AsyncLoads, RequestsMadeInAHandlerStartCountingNextFrame) {
  content.write("a.txt", "a");
  content.write("b.txt", "b");
  std::shared_ptr<AssetRequest> chained;
  auto first = resources.loadAsync("a");
  first->onCompleted([&](AssetRequest&) { chained = resources.loadAsync("b"); });
  frames();
  ASSERT_TRUE(chained);
  // The handler runs in the middle of a frame. Were the new request advanced in that same frame,
  // it would already be done here, since a load without a set latency takes one frame.
  EXPECT_FALSE(chained->isDone());
  frames();
  EXPECT_TRUE(chained->succeeded());
}

TEST_F(AsyncLoads, AThrowingHandlerIsLoggedAndOthersStillRun) {
  content.write("a.txt", "a");
  auto request = resources.loadAsync("a");
  bool secondRan = false;
  request->onCompleted([](AssetRequest&) { throw std::runtime_error("handler broke"); });
  request->onCompleted([&](AssetRequest&) { secondRan = true; });
  frames();
  EXPECT_TRUE(secondRan);
  int exceptions = 0;
  // Handler exceptions have their own log type, which errors() leaves out, so they are counted
  // from the raw records.
  for (const auto& r : log.records) exceptions += r.type == LogType::Exception;
  EXPECT_EQ(exceptions, 1);
}

// Uses no fixture because the Player has to be destroyed inside the test, while the request and
// the counter live on in the outer scope. One step out of a latency of 3 leaves the load pending
// at that moment.
TEST(AsyncShutdown, RequestsInFlightGetNoCallback) {
  ContentDir content;
  content.write("a.txt", "a");
  std::shared_ptr<AssetRequest> request;
  int calls = 0;
  {
    Player player;
    Resources& resources = player.system<Resources>();
    resources.setRoot(content.dir());
    resources.setLatency("a", 3);
    request = resources.loadAsync("a");
    request->onCompleted([&](AssetRequest&) { ++calls; });
    player.step(0.02f);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(request->isDone());
  EXPECT_FALSE(request->asset());
}

}  // namespace
}  // namespace kiosa::test
