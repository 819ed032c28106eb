/*
 * Tests the two directions of the host bridge apart from the fake host. Outward, a
 * HostActivityBinding finds an object through a class and static field registered in
 * HostEnvironment and turns its failures into log errors with empty results. Inward, HostReceivers
 * hands a text to a method of a named scene object, either at once through deliver or in the next
 * frame through post, which may be called from another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/platform/host_activity.h"
#include "engine/platform/host_receivers.h"
#include "tests/engine/platform/host_test_support.h"

namespace kiosa {
namespace {

using test::HostText;
using test::LogCapture;
using test::RecordingReceiver;

/// A host object with one method of each return kind; anything else is not there.
class EchoObject final : public HostObject {
 public:
  // Throws for an unknown name as well as for a wrong number of arguments, so a test can cause a
  // failed call either way. The binding catches the HostCallError and its caller gets an empty
  // result.
  std::string callText(std::string_view method, const HostArgs& args) override {
    if (method != "Echo" || args.size() != 1) throw HostCallError("no such text method");
    return args[0];
  }
  bool callBool(std::string_view method, const HostArgs& args) override {
    if (method != "Same" || args.size() != 2) throw HostCallError("no such bool method");
    return args[0] == args[1];
  }
  void callVoid(std::string_view method, const HostArgs&) override {
    if (method != "Poke") throw HostCallError("no such void method");
    ++pokes;
  }
  int pokes = 0;
};

class HostActivityTest : public ::testing::Test {
 protected:
  // Registers the class before each test body, since bind can only find what is already in the
  // environment.
  void SetUp() override {
    env().defineClass("com.example.Host").setStaticField("instance", echo);
  }
  HostEnvironment& env() { return player.system<HostEnvironment>(); }

  Player player;
  // The test keeps its own share of the object, so it can read pokes directly after calling
  // through the binding.
  std::shared_ptr<EchoObject> echo = std::make_shared<EchoObject>();
  LogCapture log;
};

TEST_F(HostActivityTest, BindsTheObjectOfTheStaticFieldAndCallsItsMethods) {
  std::optional<HostActivityBinding> binding = HostActivityBinding::bind(env(), "com.example.Host", "instance");
  ASSERT_TRUE(binding);
  EXPECT_EQ(binding->callText("Echo", {"abc"}), "abc");
  EXPECT_TRUE(binding->callBool("Same", {"a", "a"}));
  EXPECT_FALSE(binding->callBool("Same", {"a", "b"}));
  binding->callVoid("Poke");
  EXPECT_EQ(echo->pokes, 1);
  EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(HostActivityTest, AMissingClassOrFieldBindsNothingAndSaysWhich) {
  struct Case {
    const char* cls;
    const char* field;
    const char* error;
  };
  // The second case uses a class that exists, to show that the missing field gets a message of its
  // own.
  const Case cases[] = {
      {"com.example.Other", "instance", "host class not found: com.example.Other"},
      {"com.example.Host", "other", "host class com.example.Host has no object in its static field other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    LogCapture errors;
    EXPECT_FALSE(HostActivityBinding::bind(env(), c.cls, c.field));
    EXPECT_TRUE(errors.has(LogType::Error, c.error));
  }
}

TEST_F(HostActivityTest, AFailingCallWritesAnErrorNamingTheMethodAndGivesNothing) {
  HostActivityBinding binding = *HostActivityBinding::bind(env(), "com.example.Host", "instance");
  // Echo exists but takes one argument, so the failure comes from the object itself and its
  // message must end up in the log.
  EXPECT_EQ(binding.callText("Echo", {"a", "b"}), "");
  EXPECT_TRUE(log.has(LogType::Error, "host call com.example.Host.Echo failed: no such text method"));
  EXPECT_FALSE(binding.callBool("Missing"));
  EXPECT_TRUE(log.has(LogType::Error, "host call com.example.Host.Missing failed"));
  binding.callVoid("Missing");
  // One error for each of the three failed calls, whatever their return kind.
  EXPECT_EQ(log.count(LogType::Error), 3);
}

// ---- receivers ---------------------------------------------------------------------------------

class HostReceiversTest : public ::testing::Test {
 protected:
  HostReceivers& receivers() { return player.system<HostReceivers>(); }
  Player player;
  LogCapture log;
};

TEST_F(HostReceiversTest, DeliversToTheNamedObjectsMethodByItsCurrentName) {
  RecordingReceiver manager(player, "Manager");
  EXPECT_TRUE(receivers().deliver("Manager", "PlatformCallBack", "one"));
  // The receiver was added while the object was called Manager. The name is compared at delivery
  // and not when it was added, so the old name stops working at once.
  manager.object().setName("Renamed");
  EXPECT_FALSE(receivers().deliver("Manager", "PlatformCallBack", "two"));
  EXPECT_TRUE(receivers().deliver("Renamed", "PlatformEventMessage", "three"));
  EXPECT_EQ(manager.texts(), (std::vector<std::string>{"one", "three"}));
  EXPECT_TRUE(log.has(LogType::Error, "host message for Manager.PlatformCallBack has no receiver"));
}

TEST_F(HostReceiversTest, AReceiverDiesWithItsObject) {
  RecordingReceiver manager(player, "Manager");
  destroy(&manager.object());
  // Tried before any frame has run since destroy: the receiver must already be out of reach, not
  // just from the next step on.
  EXPECT_FALSE(receivers().deliver("Manager", "PlatformCallBack", "while being destroyed"));
  player.step(0.02f);
  EXPECT_FALSE(receivers().deliver("Manager", "PlatformCallBack", "after"));
  EXPECT_TRUE(manager.received.empty());
}

TEST_F(HostReceiversTest, AThrowingReceiverIsLoggedAsAnExceptionAndLaterDeliveriesGoOn) {
  SceneObject* obj = SceneObject::create("Manager");
  int calls = 0;
  receivers().add(*obj, "PlatformCallBack", [&calls](const std::string& text) {
    ++calls;
    if (text == "bad") throw std::runtime_error("receiver failed");
  });
  // True although the receiver threw: the result says that a receiver was found, and the exception
  // goes to the log instead of the caller.
  EXPECT_TRUE(receivers().deliver("Manager", "PlatformCallBack", "bad"));
  EXPECT_TRUE(receivers().deliver("Manager", "PlatformCallBack", "good"));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log.has(LogType::Exception, "receiver failed"));
}

TEST_F(HostReceiversTest, TextsPostedFromAnotherThreadArriveOnTheMainThreadInTheNextFrame) {
  SceneObject* obj = SceneObject::create("Manager");
  std::vector<std::pair<int64_t, std::string>> got;
  // Atomic because the receiver would set it from the worker thread if a text were ever delivered
  // there.
  std::atomic<bool> offMain{false};
  receivers().add(*obj, "PlatformEventMessage", [&](const std::string& text) {
    if (!Log::onMainThread()) offMain = true;
    got.emplace_back(player.time().frameCount, text);
  });
  // Fetched on the main thread, so the worker touches nothing of the player except post.
  HostReceivers& inbox = receivers();
  std::thread worker([&inbox] {
    for (int i = 0; i < 3; ++i) inbox.post("Manager", "PlatformEventMessage", std::to_string(i));
  });
  // Joining before the step guarantees that all three texts are queued, so they arrive together in
  // frame 1 and in the order they were posted.
  worker.join();
  // Posting alone must not call the receiver; delivery waits for the step.
  EXPECT_TRUE(got.empty());
  player.step(0.02f);
  EXPECT_FALSE(offMain);
  EXPECT_EQ(got, (std::vector<std::pair<int64_t, std::string>>{{1, "0"}, {1, "1"}, {1, "2"}}));
}

}  // namespace
}  // namespace kiosa
