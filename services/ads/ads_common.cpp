/*
 * Carries an ad request from the caller to the back end or the editor simulation, and its outcome
 * back to the caller. A request fills the static slot of its kind, blocks clicks briefly and
 * starts the ad; the completion empties that slot, answers through HandBack or the failure
 * operation, and then raises the messages. Banner calls update the slot text in SDKConfig, the
 * simulated strip and the back end together. The Pangle calls skip the back end and post to the
 * host directly.
 */
#include "services/ads/ads_common.h"

#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/module/live_module.h"
#include "kernel/manager/zun.h"
#include "kernel/message/message_common.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/engine_api.h"
#include "kernel/settings/sdk_config.h"
#include "services/ads/ads_expand.h"
#include "services/ads/ads_host.h"
#include "services/ads/banner_slots.h"
#include "services/ads/simulation_banner.h"
#include "services/ads/simulation_common.h"
#include "ui/facade/t_click_mask.h"
#include "ui/facade/zun_ui.h"

namespace Zun {
namespace {

constexpr float kRequestClickBlockSeconds = 0.5f;
constexpr const char* kVideoNotReady = "VideoNotReady";
constexpr const char* kSimulatedSuccessLog = "AdsCommon.ShowVideoAd 模拟激励视频成功";

const Events::EnumMobClickType& AdIds() {
  static const Events::EnumMobClickType ids;
  return ids;
}

// The message is dropped when there is no message module.
void RaiseMessage(const std::string& id) {
  if (MessageCommon* message = zun::message()) message->EventNow(id);
}

// The flag tells the kind of ad, true for a rewarded video and false for an interstitial. It does
// not tell success: completions of either outcome raise this event.
void RaisePlayComplete(bool bRewarded) { zun::events()->EventNow(zun::events()->EventType().Ads_Play_Complete, bRewarded); }

Simulation_Banner* Banner() { return ModuleEntry::GetModuleInternal<Simulation_Banner>(); }

/// The module while it lives: a simulation that ends after a shutdown finds none.
AdsCommon* Live() { return FindLiveModule<AdsCommon>(); }

}  // namespace

AdsCommon::VideoSlot& AdsCommon::onVideoAdSlot() {
  static VideoSlot slot;
  return slot;
}

AdsCommon::FullscreenSlot& AdsCommon::onFullscreenAdsSlot() {
  static FullscreenSlot slot;
  return slot;
}

AdsCommon::AdsCommon() {
  initLocalData();
  bInitEnd = true;
  adsExpand = std::make_unique<AdsExpand>();
  adsExpand->SetSub(this);
  adsExpand->OnStart();
  // Registered last, because the handler reaches the switch through adsExpand, which must exist by
  // then.
  zun::events()->On(zun::events()->EventType().CloseAd_Status_Change,
                    TEventHandler::Bind(this, &AdsCommon::onCloseAdChange));
}

void AdsCommon::Shutdown() {
  // The slots are static and outlive the module. Left filled, they would keep the callers'
  // captures alive and let a later module answer an old request.
  onVideoAdSlot() = {};
  onFullscreenAdsSlot() = {};
  // The event module may already be gone during a shutdown, so it is looked up among the live
  // ones.
  if (IEventCommon* events = FindLiveModule<IEventCommon>())
    events->Off(events->EventType().CloseAd_Status_Change, TEventHandler::Bind(this, &AdsCommon::onCloseAdChange));
  if (adsExpand) adsExpand->Clear();
  ModuleAbstract::Shutdown();
}

void AdsCommon::onCheckLocalData() { dLocalStorage(); }

Simulation_Common* AdsCommon::Simulation() { return ModuleEntry::GetModuleInternal<Simulation_Common>(); }

void AdsCommon::BlockClicksForRequest() { TClickMask::Instance().DisableGlobalClick(kRequestClickBlockSeconds, {0, 0, 0, 0}); }

// ---- counters -----------------------------------------------------------------------------

int& AdsCommon::Counter(AdsLocalData& data, bool bSuc, bool bReward) {
  // Returns a reference so that reading and incrementing share one choice: success without reward
  // selects iFullscreenAds_Suc.
  if (bSuc) return bReward ? data.iRewardAds_Suc : data.iFullscreenAds_Suc;
  return bReward ? data.iRewardAds : data.iFullscreenAds;
}

// The request and completion methods of this class do not call this, so the counts move only when
// a caller reports an ad. Each increment is saved at once.
void AdsCommon::AddAdsCount(bool bSuc, bool bReward) {
  ++Counter(*dLocalStorage(), bSuc, bReward);
  ForceSaveData();
}

int AdsCommon::GetAdsCount(bool bSuc, bool bReward) { return Counter(*dLocalStorage(), bSuc, bReward); }

// ---- switch and banners -------------------------------------------------------------------

void AdsCommon::ShowMediationDebugger() { AdsHost::Post("ShowMediationDebugger"); }

bool AdsCommon::IsEnableAd() { return adsExpand->IsEnableAd(); }

void AdsCommon::SetEnableAd(bool bEnable) {
  zun::log()->Dev(std::string("-----SetEnableAd-----") + (bEnable ? "True" : "False"));
  // Stored before the message goes out, so a handler that asks IsEnableAd gets the new value.
  adsExpand->SetEnableAd(bEnable);
  if (MessageCommon* message = zun::message()) message->Event(message->EventType().CloseAd_Status_Change);
}

void AdsCommon::onCloseAdChange(TEventArgs&) {
  // Acts only on switching off. Switching on again brings no banner back, as HideAllBanner has
  // emptied the slot text.
  if (!IsEnableAd()) HideAllBanner();
}

void AdsCommon::ShowBanner(int iIndex) {
  if (!IsEnableAd()) return;
  // Showing a slot twice keeps one entry, but the strip and the back end are still called again.
  BannerSlots::Add(SDKConfig::instance().sShowBanner, iIndex);
  if (Simulation_Banner* banner = Banner()) banner->ShowBanner();
  adsExpand->ShowBanner(iIndex);
}

void AdsCommon::HideBanner(int iIndex) {
  BannerSlots::Remove(SDKConfig::instance().sShowBanner, iIndex);
  if (Simulation_Banner* banner = Banner()) banner->HideBanner();
  adsExpand->HideBanner(iIndex);
}

// Does not ask the switch, since onCloseAdChange calls it just when ads are off.
void AdsCommon::HideAllBanner() {
  SDKConfig::instance().sShowBanner.clear();
  if (Simulation_Banner* banner = Banner()) banner->HideBanner();
  adsExpand->HideAllBanner();
}

void AdsCommon::SetBannerPosition(int type, int iIndex) {
  const bool top = type == 2;
  // Kept in the settings so that the simulated strip takes the same edge at its next show. The
  // strip knows only top and bottom, while the back end receives the type itself.
  SDKConfig::instance().bBannerLeftTop = top;
  if (Simulation_Banner* banner = Banner()) banner->SetBannerPosition(top);
  adsExpand->SetBannerPosition(type, iIndex);
}

// ---- interstitials ------------------------------------------------------------------------

void AdsCommon::ShowFullscreenAds(BoolAction callBack, bool bTipHint, bool bIgnore_closeAd) {
  BlockClicksForRequest();
  // Filled before the ad starts, because a refusal below completes within this call and needs the
  // callback in place.
  onFullscreenAdsSlot() = {true, std::move(callBack)};
  if (EngineAPI::EditorMode()) {
    auto ended = [] {
      // The module is looked up when the simulation ends instead of being captured, as it may have
      // shut down meanwhile.
      if (AdsCommon* ads = Live()) ads->onFullscreenAdsCompleted(true);
    };
    Simulation_Common* simulation = Simulation();
    if (!simulation || !simulation->SimulateFullscreenAds(ended, bIgnore_closeAd)) {
      onFullscreenAdsCompleted(false);
      return;
    }
  } else if (IsFullscreenReady(bIgnore_closeAd)) {
    adsExpand->ShowFullscreenAds();
  } else {
    zun::log()->Warning("插屏广告未加载完成");
    if (bTipHint) ui::Tip(kVideoNotReady);
    onFullscreenAdsCompleted(false);
    return;
  }
  // Reached only after an ad was requested; the failing branches return earlier and raise no start
  // message.
  RaiseMessage(AdIds().AD_Fullscreen_Start);
}

bool AdsCommon::IsFullscreenReady(bool bIgnore_closeAd) {
  if (EngineAPI::EditorMode()) return true;
  // With ads off, bIgnore_closeAd = true still lets the question through to the back end. Editor
  // mode answers before the switch is read.
  if (!IsEnableAd() && !bIgnore_closeAd) return false;
  return adsExpand->IsFullscreenReady();
}

void AdsCommon::onFullscreenAdsCompleted(bool bSuccess) {
  // Emptied before the callback runs, so a callback that requests another ad does not have its new
  // slot wiped.
  FullscreenSlot slot = std::exchange(onFullscreenAdsSlot(), {});
  // A pending request may have an empty callback, so the flag and not the callback decides whether
  // a request is open; the messages are then still raised.
  if (!slot.pending) {
    zun::log()->Dev("_onFullscreenAdsCallBack == null");
    return;
  }
  Action answer = [callBack = std::move(slot.onComplete), bSuccess] {
    if (callBack)
      callBack(bSuccess);
    else
      zun::log()->Dev("_onFullscreenAdsCallBack == null");
  };
  // From the host the callback runs before the messages below. With the editor's simulation it is
  // deferred, so the messages can come first.
  HandBack(std::move(answer));
  if (bSuccess) RaiseMessage(AdIds().AD_Fullscreen_Success);
  RaisePlayComplete(false);
}

// ---- rewarded videos ----------------------------------------------------------------------

void AdsCommon::ShowVideoAd(Action fSuccessAction, Action fFailAction) {
  // Refused before the slot is touched, so a video request already pending keeps its operations.
  if (!fSuccessAction) {
    zun::log()->Error("zun.ad.ShowVideoAd param fVideoCallback null ");
    return;
  }
  RequestVideo(std::move(fSuccessAction), std::move(fFailAction), false);
}

void AdsCommon::ShowVideoAd_Other(Action fSuccessAction, Action fFailAction) {
  // Unlike ShowVideoAd, this only warns and goes on; the completion later copes with the empty
  // operation.
  if (!fSuccessAction) zun::log()->Warning("zun.ad.ShowVideoAd param fVideoCallback null ");
  RequestVideo(std::move(fSuccessAction), std::move(fFailAction), true);
}

void AdsCommon::RequestVideo(Action fSuccessAction, Action fFailAction, bool other) {
  // Must come before the ad starts: without a simulation module, the editor branch completes the
  // video inside this call.
  onVideoAdSlot() = {true, std::move(fSuccessAction), std::move(fFailAction)};
  BlockClicksForRequest();
  if (EngineAPI::EditorMode()) {
    auto played = [] {
      zun::log()->Dev("模拟调试提示：模拟播放了一个激励广告");
      if (AdsCommon* ads = Live()) ads->onVideoCompleted(true);
    };
    if (Simulation_Common* simulation = Simulation())
      simulation->SimulateVideoAds(played);
    else
      played();
  } else if (other ? IsVideoReady_Other() : IsVideoReady()) {
    other ? adsExpand->ShowVideoAd_Other() : adsExpand->ShowVideoAd();
  } else {
    zun::log()->Warning("激励广告未加载完成");
    ui::Tip(kVideoNotReady);
    onVideoCompleted(false);
    return;
  }
  RaiseMessage(AdIds().AD_Reward_Start);
}

// The ads switch is not asked, so switching ads off leaves rewarded videos available here.
bool AdsCommon::IsVideoReady() { return EngineAPI::EditorMode() || adsExpand->IsVideoReady(); }
bool AdsCommon::IsVideoReady_Other() { return EngineAPI::EditorMode() || adsExpand->IsVideoReady_Other(); }

void AdsCommon::onVideoCompleted(bool bSuccess) {
  VideoSlot slot = std::exchange(onVideoAdSlot(), {});
  if (!slot.pending) {
    zun::log()->Warning(bSuccess ? "_onVideoAdCallBack == null" : "_onVideoAdFailCallBack == null");
    return;
  }
  // Only success goes through HandBack and its editor delay; a failure operation runs at once and
  // has no message of its own besides the common end event.
  if (bSuccess) {
    RunVideoSuccess(std::move(slot.onSuccess));
    RaiseMessage(AdIds().AD_Reward_Success);
  } else if (slot.onFail) {
    slot.onFail();
  } else {
    zun::log()->Warning("_onVideoAdFailCallBack == null");
  }
  RaisePlayComplete(true);
}

void AdsCommon::RunVideoSuccess(Action onSuccess) {
  if (onSuccess)
    HandBack(std::move(onSuccess));
  else
    zun::log()->Warning("_onVideoAdCallBack == null");
}

void AdsCommon::HandBack(Action answer) {
  // Both conditions matter: the delay exists only in the simulation, so without that module even
  // the editor answers directly.
  if (!EngineAPI::EditorMode() || !Simulation()) {
    answer();
    return;
  }
  Simulation()->SimulationBackBall(
      [answer = std::move(answer)] {
        zun::log()->Info(kSimulatedSuccessLog);
        answer();
      },
      "");
}

// ---- Pangle -------------------------------------------------------------------------------

void AdsCommon::ShowPangleBanner() { AdsHost::Post("ShowPangleBanner"); }
// Like the other Pangle requests, this does not go through adsExpand, so another back end would
// not change it, and the ads switch is not read.
void AdsCommon::HidePangleBanner() { AdsHost::Post("HidePangleBanner"); }
void AdsCommon::SetPangleBannerPosition(int iOffset, int type) { AdsHost::Post("SetPangleBannerPosition", {iOffset, type}); }
void AdsCommon::ShowPangleInterstitial() { AdsHost::Post("ShowPangleInterstitial"); }
void AdsCommon::HidePangleInterstitial() { AdsHost::Post("HidePangleInterstitial"); }
void AdsCommon::SetHidePangleInterstitialSuccessRate(float value) {
  AdsHost::Post("SetHidePangleInterstitialSuccessRate", {value});
}
bool AdsCommon::IsPangleInterstitialReady() { return EngineAPI::EditorMode() || AdsHost::Ask("IsPangleInterstitialReady"); }

}  // namespace Zun
