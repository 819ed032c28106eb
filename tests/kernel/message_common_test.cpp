/*
 * Checks the message module, which shares its handlers and queue with the event module, and the
 * helpers that turn window and ad messages into analytics events. A helper is handed over on
 * registration, reacts to messages while registered and is handed back on removal. The tests raise
 * messages and compare what handlers or the analytics double recorded.
 */
#include <utility>

#include "kernel/events/i_event_common.h"
#include "kernel/message/message_ads_common_helper.h"
#include "kernel/message/message_common.h"
#include "kernel/message/message_window_helper.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

class MessageCommonTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The fake host is put in place before the framework starts, so that start-up already meets
    // it.
    host = &UseFakeHost();
    StartFramework();
    zun::SetbInitComplete(true);
  }
  MessageCommon& message() { return *zun::message(); }

  kiosa::FakeHost* host = nullptr;
};

TEST_F(MessageCommonTest, SharesOnePoolWithTheEventModule) {
  std::vector<std::string> got;
  // Builds a new handler on each call, with the list and the name as its key. Off is later given
  // such a rebuilt handler and still finds the one subscribed, so the key identifies a handler and
  // not the object.
  auto record = [&got](const char* who) {
    return TEventHandler::Keyed(&got, who, [&got, who](TEventArgs& e) { got.push_back(std::string(who) + ":" + e.Id()); });
  };
  message().On("M", record("message"));
  zun::events()->On("E", record("events"));
  // Each module raises the id that was subscribed through the other, which works only if both use
  // one pool.
  zun::events()->EventNow("M");
  message().EventNow("E");
  message().Event("M");  // queued until the event module's next tick
  EXPECT_EQ(got.size(), 2u);
  ModuleEntry::Update(0, 0);
  EXPECT_EQ(got, (std::vector<std::string>{"message:M", "events:E", "message:M"}));
  message().Off("M", record("message"));
  zun::events()->EventNow("M");
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(MessageCommonTest, AnEmptyIdIsAnErrorAndRaisesNothing) {
  int calls = 0;
  // The default handler counts anything raised, so a stray event with an empty id could not pass
  // unseen.
  zun::events()->SetDefaultHandler(TEventHandler::Keyed(this, "any", [&](TEventArgs&) { ++calls; }));
  message().Event("");
  message().EventNow("");
  ModuleEntry::Update(0, 0);
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "Zun.message.Event Param id IsNullOrEmpty"));
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "Zun.message.EventNow Param id IsNullOrEmpty"));
  EXPECT_EQ(calls, 0);
}

TEST_F(MessageCommonTest, OneHelperPerClassAndOnlyTheRegisteredOneUnregisters) {
  MessageHelper& registered = message().RegisterEvent(std::make_unique<MessageWindowHelper>());
  EXPECT_EQ(registered.message, &message());
  try {
    message().RegisterEvent(std::make_unique<MessageWindowHelper>());
    // Reached only when the call did not throw, so a missing exception fails the test too.
    ADD_FAILURE() << "registered twice";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "MessageWindowHelper has been registered");
  }
  // The same class as the registered helper but another object: removal goes by identity, not by
  // class.
  MessageWindowHelper stranger;
  try {
    message().UnRegisterEvent(stranger);
    ADD_FAILURE() << "unregistered a stranger";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "MessageWindowHelper has not been registered");
  }
  // Ownership comes back to the caller, and the helper's link to the module is cleared. The window
  // message below then causes no analytics event.
  std::unique_ptr<MessageHelper> back = message().UnRegisterEvent(registered);
  EXPECT_EQ(back->message, nullptr);
  message().EventNow("C_Window_Open", "MyLayerMain");
  EXPECT_TRUE(ServiceCalls().empty());  // unsubscribed
  EXPECT_EQ(message().Helper<MessageWindowHelper>(), nullptr);
}

TEST_F(MessageCommonTest, TheHelpersTurnWindowAndAdMessagesIntoCountedAnalyticsEvents) {
  message().RegisterEvent(std::make_unique<MessageWindowHelper>());
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  // Each window message makes two events: a plain one and a second one marked once.
  message().EventNow("C_Window_Open", "MyLayerMain");
  message().EventNow("C_Window_Close", "MyLayerMain");
  // Ad messages carry a running number, counted per kind: two reward starts give 1 and 2, while
  // the first fullscreen success starts at 1 again.
  message().EventNow("AD_Reward_Start");
  message().EventNow("AD_Reward_Start");
  message().EventNow("AD_Fullscreen_Success");
  EXPECT_EQ(ServiceCalls(), (std::vector<std::string>{"Event C_Window_Open MyLayerMain",
                                                      "Event C_Window_DedupOpen MyLayerMain once",
                                                      "Event C_Window_Close MyLayerMain",
                                                      "Event C_Window_DedupClose MyLayerMain once",
                                                      "Event AD_Reward_Start 1", "Event AD_Reward_Start 2",
                                                      "Event AD_Fullscreen_Success 1"}));
  EXPECT_EQ(ModuleEntry::GetModuleInternal<AdsDouble>()->GetAdsCount(false, true), 2);
}

}  // namespace
}  // namespace Zun::Testing
