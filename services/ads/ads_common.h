#pragma once
// The ads module (zun::ad()): the one door to banners, interstitials ("fullscreen" ads) and
// rewarded videos. It keeps the ads switch, the banner slots on show (SDKConfig.sShowBanner),
// four saved counters ("AdsCommonData"), hands requests to its back end (the host) or, in editor
// mode, to the simulation, and turns completions into the caller's operations and messages.
//
// Completions are one-shot: a request marks its kind pending and keeps the caller's operations
// (a newer request replaces them); the completion takes and clears them before running them. A
// completion with nothing pending (a duplicate, late or unsolicited host call) only logs.

#include <functional>
#include <memory>

#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"
#include "services/ads/ads_base_expand.h"
#include "services/ads/enum_ads_type.h"

namespace Zun {

class Simulation_Common;

class AdsCommon : public ModuleAbstract, public IAdsCommon {
 public:
  using Action = std::function<void()>;
  using BoolAction = std::function<void(bool)>;

  struct AdsLocalData {
    int iFullscreenAds = 0;
    int iRewardAds = 0;
    int iFullscreenAds_Suc = 0;
    int iRewardAds_Suc = 0;
  };

  AdsCommon();
  /// Forgets the kept operations and the back end and stops listening to the switch's message.
  void Shutdown() override;

  const EnumAdsType& EventType() const { return eventType; }
  AdsBaseExpand* Expand() const { return adsExpand.get(); }

  // ---- IAdsCommon, in slot order ----------------------------------------------------------
  void ShowMediationDebugger() override;
  int GetAdsCount(bool bSuc, bool bReward) override;
  bool IsEnableAd() override;
  /// Stores the switch and queues "CloseAd_Status_Change".
  void SetEnableAd(bool bEnable) override;
  void HideBanner(int iIndex) override;
  void HideAllBanner() override;
  /// Nothing at all while ads are disabled.
  void ShowBanner(int iIndex) override;
  /// Type 2 is the top.
  void SetBannerPosition(int type, int iIndex) override;
  void ShowFullscreenAds(BoolAction callBack, bool bTipHint, bool bIgnore_closeAd) override;
  bool IsFullscreenReady(bool bIgnore_closeAd) override;
  bool IsVideoReady() override;
  void ShowVideoAd(Action fSuccessAction, Action fFailAction) override;
  bool IsVideoReady_Other() override;
  void ShowVideoAd_Other(Action fSuccessAction, Action fFailAction) override;
  void ShowPangleBanner() override;
  void HidePangleBanner() override;
  void SetPangleBannerPosition(int iOffset, int type) override;
  void ShowPangleInterstitial() override;
  void HidePangleInterstitial() override;
  void SetHidePangleInterstitialSuccessRate(float value) override;
  bool IsPangleInterstitialReady() override;

  // ---- outside the interface ----------------------------------------------------------------
  void AddAdsCount(bool bSuc, bool bReward) override;
  /// The host: an interstitial ended.
  void onFullscreenAdsCompleted(bool bSuccess);
  /// The host: a rewarded video ended, with or without reward.
  void onVideoCompleted(bool bSuccess);
  /// Handler of "CloseAd_Status_Change": hides every banner once ads are disabled.
  void onCloseAdChange(TEventArgs& eventArgs);

  std::shared_ptr<AdsLocalData> dLocalStorage() { return getLocalStorage<AdsLocalData>(true); }

 protected:
  void onCheckLocalData() override;

 private:
  struct VideoSlot {
    bool pending = false;
    Action onSuccess;
    Action onFail;
  };
  struct FullscreenSlot {
    bool pending = false;
    BoolAction onComplete;
  };

  static int& Counter(AdsLocalData& data, bool bSuc, bool bReward);
  static Simulation_Common* Simulation();
  /// Blocks every click for 0.5 s of real time (a transparent mask).
  static void BlockClicksForRequest();
  void RequestVideo(Action fSuccessAction, Action fFailAction, bool other);
  void RunVideoSuccess(Action onSuccess);
  /// Runs the caller's answer: at once from the host, after the simulation's short wait in the
  /// editor.
  static void HandBack(Action answer);

  EnumAdsType eventType;
  std::unique_ptr<AdsBaseExpand> adsExpand;
  // One slot per kind for the whole program, as the host answers the module and not a caller.
  static VideoSlot& onVideoAdSlot();
  static FullscreenSlot& onFullscreenAdsSlot();
};

}  // namespace Zun
