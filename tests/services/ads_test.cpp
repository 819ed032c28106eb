// The ads module in device mode against the fake host on the virtual clock: the ads switch, the
// banner slots, the rewarded road from request to counters and analytics, and the one-shot
// completions.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/fake_host.h"
#include "engine/ui/image.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/settings/sdk_config.h"
#include "services/ads/ads_wechat_part_custom_ad.h"
#include "services/ads/simulation_banner.h"
#include "tests/services/ads_fixture.h"
#include "ui/facade/t_click_mask.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Runs each ads operation against a scripted host and checks what comes out on four sides: the
// host's request log, the lines collected in `heard`, the log records and the counters. Setup
// installs the host and then starts the framework, whose last step empties `heard`, so a test
// begins with no events noted. Calls into the module act at once, while messages and host answers
// need frames, so the tests step the clock between asking and checking. Reading the ad requests
// also empties the host's whole log, so the order of the checks matters.
class DeviceAds : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    host = &UseFakeHost();
    Start();
  }
  /// The functions of the "AdsCommon" requests since the last call, with their arguments.
  Strings AdRequests() {
    // A request without arguments is listed by its bare name, one with arguments as the name, a
    // space and the JSON array, such as "ShowBanner [1]".
    Strings out;
    for (const kiosa::HostRequest& r : host->requests())
      if (r.call == "CallFunction_String" && r.helper == "AdsCommon" && r.func != "InitADKeyInfo")
        out.push_back(r.func + (r.argsJson == "[]" ? "" : " " + r.argsJson));
    // This drops all requests, the analytics uploads included, so Uploads() afterwards sees just
    // what was sent later.
    host->clearRequests();
    return out;
  }
  /// The analytics labels the host was sent for one id.
  Strings Uploads(const std::string& id) const {
    // Nothing is cleared here, so labels pile up in sending order and the newest is at the back.
    Strings out;
    for (const kiosa::HostRequest& r : host->requests())
      if (r.func == "UploadToGA" && r.args.size() == 2 && r.args[0] == id) out.push_back(r.args[1]);
    return out;
  }
  // The toast is recognised by its window-open event in `heard`. The window opens some frames
  // after the request, so callers run about ten frames first.
  bool Toasted() const {
    for (const std::string& h : heard)
      if (h == "C_Window_Open TipHint") return true;
    return false;
  }
  // The slots on show are kept in the shared settings as one string with a comma after each
  // number, for example "1,3,".
  std::string& Slots() { return SDKConfig::instance().sShowBanner; }

  kiosa::FakeHost* host = nullptr;
};

TEST_F(DeviceAds, BannerSlotsAreKeptAsWholeItems) {
  struct Case {
    const char* name;
    std::vector<int> steps;  // a slot shows, a negated slot hides
    const char* slots;
  };
  const Case cases[] = {
      {"one slot", {1}, "1,"},
      {"the same slot twice", {1, 1}, "1,"},
      {"two slots, the first hidden", {1, 3, -1}, "3,"},
      {"slot 11 is not slot 1", {11, -1}, "11,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The slot string is shared by the cases, so it is emptied before each one.
    ads().HideAllBanner();
    // The steps 1, 3, -1 take the string from "1," to "1,3," and then to "3,". For 11, -1 the text
    // "1," does occur inside "11,", so hiding must compare whole items and not search for a
    // substring.
    for (int step : c.steps) step > 0 ? ads().ShowBanner(step) : ads().HideBanner(-step);
    EXPECT_EQ(Slots(), c.slots);
  }
  // The requests of the loop are thrown away so that the next check sees the position call alone.
  AdRequests();
  ads().SetBannerPosition(2, 1);
  EXPECT_TRUE(SDKConfig::instance().bBannerLeftTop);
  EXPECT_EQ(AdRequests(), Strings{"SetBannerPosition [1,2]"}) << "the slot goes first";
}

TEST_F(DeviceAds, DisablingAdsStopsBannersAndInterstitialsButNotRewardedVideos) {
  ads().ShowBanner(1);
  ads().ShowBanner(3);
  // The switch stops new banners immediately, but those already up are taken down by a queued
  // message, which is why the slots change only after a frame.
  ads().SetEnableAd(false);
  AdRequests();
  ads().ShowBanner(4);
  EXPECT_TRUE(AdRequests().empty()) << "a banner asked for while ads are off does nothing";
  EXPECT_EQ(Slots(), "1,3,") << "the banners on show wait for the queued message";
  Frames(1, kFrame);
  EXPECT_EQ(Slots(), "");
  EXPECT_EQ(AdRequests(), Strings{"HideAllBanner"});
  EXPECT_FALSE(ads().IsEnableAd());
  EXPECT_EQ(prefs->getOr("App_AdsCommon.IsEnableAd", ""), "false");

  EXPECT_FALSE(ads().IsFullscreenReady(false));
  std::vector<bool> answers;
  // No frame runs before the answer is checked, so the callback has to fire inside the call
  // itself.
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, true, false);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "answered at once";
  EXPECT_TRUE(AdRequests().empty()) << "the host is not asked";
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "插屏广告未加载完成"));
  Run(0.1f);
  EXPECT_TRUE(Toasted());

  // With the last argument true the request gets past the switch, and the host is asked for
  // readiness before the ad is shown.
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, true);
  EXPECT_EQ(AdRequests(), (Strings{"IsFullscreenReady", "ShowFullscreenAds"})) << "bIgnore_closeAd asks the host";

  ads().ShowVideoAd(Note("granted"), Note("failed"));
  EXPECT_EQ(AdRequests(), (Strings{"IsVideoReady", "ShowVideoAd"})) << "the switch does not apply to videos";
}

TEST_F(DeviceAds, ARewardedVideoRunsFromRequestToCountersAndAnalyticsAcrossARestart) {
  // The run number doubles as the expected count: 1 after the first video, 2 after a restart and a
  // second one, which holds only if the counters are read back from the preferences.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    bool pausedDuringAd = false;
    ads().ShowVideoAd(Note("granted"), Note("failed"));
    EXPECT_EQ(heard, Strings{"AD_Reward_Start"});
    EXPECT_FALSE(TClickMask::Instance().bIsGlobalClickEnable()) << "clicks are blocked for the request";
    // The loop ends when the host has nothing left to deliver, and gives up after 200 frames, two
    // seconds of virtual time.
    for (int i = 0; i < 200 && host->pending(); ++i) {
      Frames(1, kFrame);
      // The pause is over by the end of the loop, so it is latched while the frames run.
      pausedDuringAd |= zun::instance()->bPause;
    }
    if (run == 1) {
      EXPECT_TRUE(pausedDuringAd);
    }
    EXPECT_FALSE(zun::instance()->bPause);
    // The order matters: the ad stops covering the game first, then the caller's callback runs,
    // and the success and completion events follow. The flag of Ads_Play_Complete tells a video
    // (true) from an interstitial (false), not success from failure.
    EXPECT_EQ(heard, (Strings{"AD_Reward_Start", "Ads_Play_State_Change true", "Ads_Play_State_Change false",
                              "granted", "AD_Reward_Success", "Ads_Play_Complete true"}));
    // The first flag picks finished over started ads, the second videos over interstitials.
    EXPECT_EQ(ads().GetAdsCount(false, true), run);
    EXPECT_EQ(ads().GetAdsCount(true, true), run);
    EXPECT_EQ(Uploads("App_AD_Reward_Start").back(), std::to_string(run));
    EXPECT_EQ(Uploads("App_AD_Reward_Success").back(), std::to_string(run));
    Restart();
  }
}

TEST_F(DeviceAds, AVideoThatIsNotReadyFailsAtOnceWithAToast) {
  host->setReply("AdsCommon", "IsVideoReady", kiosa::FakeHost::boolReply(false));
  ads().ShowVideoAd(Note("granted"), Note("failed"));
  // The failure callback and the completion event both come before any frame has run; the flag is
  // true because the ad was a video, although it failed.
  EXPECT_EQ(heard, (Strings{"failed", "Ads_Play_Complete true"})) << "no Start";
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "激励广告未加载完成"));
  EXPECT_EQ(AdRequests(), Strings{"IsVideoReady"});
  Run(0.1f);
  EXPECT_TRUE(Toasted());
  EXPECT_EQ(ads().GetAdsCount(false, true), 0);
}

TEST_F(DeviceAds, AVideoWithoutASuccessOperationIsRefused) {
  ads().ShowVideoAd(nullptr, Note("failed"));
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "zun.ad.ShowVideoAd param fVideoCallback null "));
  EXPECT_TRUE(TClickMask::Instance().bIsGlobalClickEnable()) << "no mask";
  EXPECT_TRUE(heard.empty()) << "no Start";
  EXPECT_TRUE(AdRequests().empty());
  // The refused call must not have stored its failure callback either, or this completion would
  // add "failed" to `heard`.
  ads().onVideoCompleted(false);
  EXPECT_TRUE(heard.empty()) << "nothing was pending";
}

TEST_F(DeviceAds, ACompletionRunsOnceAndAnUnaskedOneRaisesNothing) {
  kiosa::AdScript script;
  // The host reports the same completion twice. The first report uses up the stored callback, so
  // the second finds none and is merely logged, and neither reward nor counter goes up again.
  script.duplicateCallback = true;
  host->setAdScript(script);
  ads().ShowVideoAd(Note("granted"), Note("failed"));
  for (int i = 0; i < 200 && host->pending(); ++i) Frames(1, kFrame);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "granted"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "AD_Reward_Success"), 1);
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "_onVideoAdCallBack == null"));
  EXPECT_EQ(ads().GetAdsCount(true, true), 1);

  // Clearing here lets the last check count from zero, without the completion of the video above.
  heard.clear();
  DevLogSwitch::Set(true);
  std::vector<bool> answers;
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, false);
  for (int i = 0; i < 200 && host->pending(); ++i) Frames(1, kFrame);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Ads_Play_Complete false"), 1);
  EXPECT_EQ(ads().GetAdsCount(true, false), 1);
  ads().onFullscreenAdsCompleted(false);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "_onFullscreenAdsCallBack == null"));

  ads().onVideoCompleted(false);
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "_onVideoAdFailCallBack == null"));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Ads_Play_Complete true"), 0) << "an unasked completion raises nothing";
}

TEST_F(DeviceAds, ARequestWithoutACallbackIsPendingAndARestartForgetsWhatIsPending) {
  kiosa::AdScript silent;
  // The host never answers with this outcome, so the test delivers the completions itself.
  silent.outcome = kiosa::AdScript::Outcome::Silent;
  host->setAdScript(silent);
  DevLogSwitch::Set(true);
  // A request is remembered even with a null callback: its completion still raises the success and
  // completion events, where an unasked one raises neither.
  ads().ShowFullscreenAds(nullptr, false, false);
  heard.clear();
  ads().onFullscreenAdsCompleted(true);
  EXPECT_EQ(heard, (Strings{"AD_Fullscreen_Success", "Ads_Play_Complete false"}));
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "_onFullscreenAdsCallBack == null"));

  ads().ShowVideoAd(Note("granted"), Note("failed"));
  // The preferences survive a restart but the pending request does not, so a late completion
  // grants nothing and the success count stays 0.
  Restart();
  heard.clear();
  ads().onVideoCompleted(true);
  EXPECT_TRUE(heard.empty()) << "the request of the earlier run is not answered";
  EXPECT_EQ(ads().GetAdsCount(true, true), 0);
}

TEST_F(DeviceAds, ANewerRequestTakesTheSlotOfAnEarlierOne) {
  kiosa::AdScript script;
  script.outcome = kiosa::AdScript::Outcome::Silent;
  host->setAdScript(script);
  ads().ShowVideoAd(Note("first"), Note("first failed"));
  // There is one pending slot for videos, so the second request replaces the callbacks of the
  // first and the single completion reaches the second alone.
  ads().ShowVideoAd(Note("second"), Note("second failed"));
  ads().onVideoCompleted(true);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "second"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "first"), 0);
}


TEST_F(DeviceAds, TheSimulatedStripShowsBesideTheHostsBannerOnlyWhenTheHostIsInDebugMode) {
  auto* banner = ModuleEntry::GetModuleInternal<Simulation_Banner>();
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    host->setReply("PackageCommon", "IsDebugMode", kiosa::FakeHost::boolReply(debug));
    ads().ShowBanner(1);
    // The host is asked for its banner in both modes; debug mode only adds the simulated strip.
    EXPECT_EQ(AdRequests(), Strings{"ShowBanner [1]"});
    EXPECT_EQ(banner->Root()->activeSelf(), debug);
    ads().SetBannerPosition(2, 1);
    EXPECT_EQ(banner->bTop, true);
    // Hiding the banner, moving it back and draining the log gives the second pass the same
    // starting point as the first.
    ads().HideAllBanner();
    ads().SetBannerPosition(0, 1);
    AdRequests();
  }
}

TEST_F(DeviceAds, ThePangleAndDebuggerOperationsPostTheirFunctions) {
  ads().ShowMediationDebugger();
  ads().ShowPangleBanner();
  ads().HidePangleBanner();
  // These arguments reach the host in the order given, unlike SetBannerPosition, which puts its
  // second argument first.
  ads().SetPangleBannerPosition(12, 2);
  ads().ShowPangleInterstitial();
  ads().HidePangleInterstitial();
  // A quarter is exact in a float, so the argument is written as 0.25 without stray digits.
  ads().SetHidePangleInterstitialSuccessRate(0.25f);
  host->setReply("AdsCommon", "IsPangleInterstitialReady", kiosa::FakeHost::boolReply(false));
  EXPECT_FALSE(ads().IsPangleInterstitialReady());
  EXPECT_EQ(AdRequests(), (Strings{"ShowMediationDebugger", "ShowPangleBanner", "HidePangleBanner",
                                   "SetPangleBannerPosition [12,2]", "ShowPangleInterstitial", "HidePangleInterstitial",
                                   "SetHidePangleInterstitialSuccessRate [0.25]", "IsPangleInterstitialReady"}));
}

TEST_F(DeviceAds, TheCustomAdPlaceholderHidesItsImageAFrameAfterEachEnable) {
  kiosa::SceneObject* node = UiNode("CustomAd", Canvas());
  auto* image = node->addComponent<kiosa::ui::Image>();
  // The image is added first because the placeholder is expected to have found it by the time it
  // is returned.
  auto* placeholder = node->addComponent<AdsWechatPartCustomAd>();
  EXPECT_EQ(placeholder->image_show, image);
  EXPECT_TRUE(image->enabled()) << "not within the enable";
  Frames(1, kFrame);
  EXPECT_FALSE(image->enabled());
  // The image is switched on by hand, otherwise the final check would pass on the result of the
  // first hide.
  image->setEnabled(true);
  node->setActive(false);
  node->setActive(true);
  Frames(1, kFrame);
  EXPECT_FALSE(image->enabled()) << "again after the next enable";
}

}  // namespace
}  // namespace Zun::Testing
