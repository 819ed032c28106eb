// The kernel's window and ads message helpers over the real analytics and ads modules and the
// fake host: what reaches the host, what is counted and stored, across a restart.

#include <utility>

#include "kernel/events/i_event_common.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/message/message_ads_common_helper.h"
#include "kernel/message/message_common.h"
#include "kernel/message/message_window_helper.h"
#include "tests/services/services_fixture.h"

namespace Zun::Testing {
namespace {

using Sent = std::pair<std::string, std::string>;  // analytics id and label

// Tests here register a helper with the message module, raise events through it by name, and
// compare the uploads recorded by the fake host as an ordered list of pairs. The host is put in
// place before the framework starts, and the same host object goes on serving the run after a
// Restart. A test that looks at a second run therefore clears the recorded requests and registers
// its helper again.
class MessageHelpersTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    host = &UseFakeHost();
    StartFramework();
    zun::SetbInitComplete(true);
  }
  /// The analytics events the host received, in order.
  std::vector<Sent> analytics() const {
    std::vector<Sent> out;
    // at() throws when an upload has fewer than two arguments, so a malformed upload fails the
    // test instead of going unnoticed.
    for (const kiosa::HostRequest& r : host->requestsFor("UploadToGA")) out.emplace_back(r.args.at(0), r.args.at(1));
    return out;
  }
  MessageCommon& message() { return *zun::message(); }

  // Set in SetUp and not owned here; it stays usable after Restart.
  kiosa::FakeHost* host = nullptr;
};

// Dedup is kept per event and label: the second open of MyLayerMain adds only the plain event,
// while its first close and the first open labelled "-" each still bring a dedup event of their
// own.
TEST_F(MessageHelpersTest, WindowOpensAndClosesBecomeAnalyticsTheDedupOnesOncePerInstallation) {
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
  // Drops the first run's uploads, so the single pair expected below can only come from the open
  // after the restart.
  host->clearRequests();
  message().RegisterEvent(std::make_unique<MessageWindowHelper>());
  message().EventNow("C_Window_Open", "MyLayerMain");
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"C_Window_Open", "MyLayerMain"}}));
}

// The label of each upload is the running total for that kind of ad, so three reward starts give
// 1, 2 and 3. Starts and successes, reward and fullscreen, are four separate counters.
TEST_F(MessageHelpersTest, AdRequestsAndSuccessesAreCountedStoredAndReported) {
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
  // Compared as text, so the order of the fields and the lack of spaces count as well as the
  // numbers.
  EXPECT_EQ(prefs->getOr("Demo_AdsCommonData", ""),
            R"({"iFullscreenAds":1,"iRewardAds":3,"iFullscreenAds_Suc":1,"iRewardAds_Suc":2})");
  Restart();
  host->clearRequests();
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  message().EventNow("AD_Reward_Start");
  // The stored 3 is loaded again and raised by one; a counter that began afresh would report 1.
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"Demo_AD_Reward_Start", "4"}}));
}

TEST_F(MessageHelpersTest, TheHostsVideoCompletionIsCountedAsARewardSuccess) {
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  kiosa::AdScript silent;
  // A silent script leaves the video request unanswered, so the completion sent by hand is the
  // only one and the count cannot reach 2.
  silent.outcome = kiosa::AdScript::Outcome::Silent;
  host->setAdScript(silent);
  zun::ad()->ShowVideoAd([] {}, [] {});  // the completion below answers this request
  host->clearRequests();
  host->sendCallBack(R"(["AdsCommon","onVideoCompleted",[true]])");
  host->sendEventMessage(R"(["CloseAd_Status_Change"])");
  // Host messages are not handled inside the send calls; they take effect in the next Step.
  EXPECT_TRUE(analytics().empty());
  Step();
  EXPECT_EQ(analytics(), (std::vector<Sent>{{"Demo_AD_Reward_Success", "1"}}));
}

TEST_F(MessageHelpersTest, ShutdownUnsubscribesTheHelpers) {
  message().RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
  ModuleEntry::ShutdownModule<MessageCommon>();
  // Raised on the event bus itself, since the message module is gone; a subscription left behind
  // would still upload a start here.
  zun::events()->EventNow("AD_Reward_Start");
  EXPECT_TRUE(analytics().empty());
}

}  // namespace
}  // namespace Zun::Testing
