#include <utility>

#include "kernel/events/i_event_common.h"
#include "kernel/message/message_ads_common_helper.h"
#include "kernel/message/message_common.h"
#include "kernel/message/message_window_helper.h"
#include "kernel/shells/service_interfaces.h"
#include "tests/kernel/runtime_fixture.h"

namespace Zun::Testing {
namespace {

using Sent = std::pair<std::string, std::string>;  // analytics id and label

class MessageCommonTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    host = &UseFakeHost();
    StartFramework();
    zun::SetbInitComplete(true);
  }
  /// The analytics events the host received, in order.
  std::vector<Sent> analytics() const {
    std::vector<Sent> out;
    for (const kiosa::HostRequest& r : host->requestsFor("UploadToGA")) out.emplace_back(r.args.at(0), r.args.at(1));
    return out;
  }
  MessageCommon& message() { return *zun::message(); }

  kiosa::FakeHost* host = nullptr;
};

TEST_F(MessageCommonTest, SharesOnePoolWithTheEventModule) {
  std::vector<std::string> got;
  auto record = [&got](const char* who) {
    return TEventHandler::Keyed(&got, who, [&got, who](TEventArgs& e) { got.push_back(std::string(who) + ":" + e.Id()); });
  };
  message().On("M", record("message"));
  zun::events()->On("E", record("events"));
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
    ADD_FAILURE() << "registered twice";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "MessageWindowHelper has been registered");
  }
  MessageWindowHelper stranger;
  try {
    message().UnRegisterEvent(stranger);
    ADD_FAILURE() << "unregistered a stranger";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "MessageWindowHelper has not been registered");
  }
  std::unique_ptr<MessageHelper> back = message().UnRegisterEvent(registered);
  EXPECT_EQ(back->message, nullptr);
  message().EventNow("C_Window_Open", "MyLayerMain");
  EXPECT_TRUE(analytics().empty());  // unsubscribed
  EXPECT_EQ(message().Helper<MessageWindowHelper>(), nullptr);
}

TEST_F(MessageCommonTest, WindowOpensAndClosesBecomeAnalyticsTheDedupOnesOncePerInstallation) {
  message().RegisterEvent(std::make_unique<MessageWindowHelper>());
  message().EventNow("C_Window_Open", "MyLayerMain");
  message().EventNow("C_Window_Open", "MyLayerMain");
  message().EventNow("C_Window_Close", "MyLayerMain");
  message().EventNow("C_Window_Open", "");
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"C_Window_Open", "MyLayerMain"},
                                             {"C_Window_DedupOpen", "MyLayerMain"},
                                             {"C_Window_Open", "MyLayerMain"},
                                             {"C_Window_Close", "MyLayerMain"},
                                             {"C_Window_DedupClose", "MyLayerMain"},
                                             {"C_Window_Open", "-"},
                                             {"C_Window_DedupOpen", "-"}}));
  // Another run on the same installation sends the dedup events no more.
  Restart();
  host->clearRequests();
  message().RegisterEvent(std::make_unique<MessageWindowHelper>());
  message().EventNow("C_Window_Open", "MyLayerMain");
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"C_Window_Open", "MyLayerMain"}}));
}

TEST_F(MessageCommonTest, AdRequestsAndSuccessesAreCountedStoredAndReported) {
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  for (int i = 0; i < 3; ++i) message().EventNow("AD_Reward_Start");
  for (int i = 0; i < 2; ++i) message().EventNow("AD_Reward_Success");
  message().EventNow("AD_Fullscreen_Start");
  message().EventNow("AD_Fullscreen_Success");
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"Demo_AD_Reward_Start", "1"},
                                             {"Demo_AD_Reward_Start", "2"},
                                             {"Demo_AD_Reward_Start", "3"},
                                             {"Demo_AD_Reward_Success", "1"},
                                             {"Demo_AD_Reward_Success", "2"},
                                             {"Demo_AD_Fullscreen_Start", "1"},
                                             {"Demo_AD_Fullscreen_Success", "1"}}));
  EXPECT_EQ(prefs->getOr("Demo_AdsCommonData", ""),
            R"({"iFullscreenAds":1,"iRewardAds":3,"iFullscreenAds_Suc":1,"iRewardAds_Suc":2})");
  Restart();
  host->clearRequests();
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  message().EventNow("AD_Reward_Start");
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"Demo_AD_Reward_Start", "4"}}));
}

TEST_F(MessageCommonTest, TheHostsVideoCompletionIsCountedAsARewardSuccess) {
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  host->sendCallBack(R"(["AdsCommon","onVideoCompleted",[true]])");
  host->sendEventMessage(R"(["CloseAd_Status_Change"])");
  EXPECT_TRUE(analytics().empty());
  Step();
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"Demo_AD_Reward_Success", "1"}}));
}

TEST_F(MessageCommonTest, ShutdownUnsubscribesTheHelpers) {
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  ModuleEntry::ShutdownModule<MessageCommon>();
  zun::events()->EventNow("AD_Reward_Start");
  EXPECT_TRUE(analytics().empty());
}

}  // namespace
}  // namespace Zun::Testing
