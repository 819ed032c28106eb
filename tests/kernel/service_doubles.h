/*
 * Gives tests small service modules under the names the real services are registered with, so code
 * that looks a service up by name or interface gets an answer. registerServiceDoubles adds the
 * classes to a registry and empties the shared call list. Host completions and analytics events
 * are appended to that list as text for tests to read back, while ad counts go through the
 * module's own local storage. The offline double answers with constants, and the pay-effect double
 * returns what was last set.
 */
#pragma once
// Stand-ins for the service modules that the kernel and the layers below the services name
// ("Zun.AdsCommon", "Zun.MobClickCpp", "Zun.ModuleOfflineCore", "Zun.PayEffectCommon"): the ads
// counters kept in the module's data object, and a record of every analytics event and host
// completion they receive.

#include <string>
#include <vector>

#include "engine/rt/class_builder.h"
#include "engine/rt/registry.h"
#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun::Testing {

/// Calls the doubles received, oldest first: "onVideoCompleted true", "Event id label debug".
inline std::vector<std::string>& ServiceCalls() {
  // A static inside an inline function is one object for the whole program, so the doubles and the
  // tests in other source files share this list. It is returned by reference so that it can be
  // cleared.
  static std::vector<std::string> calls;
  return calls;
}

class AdsDouble : public ModuleAbstract, public IAdsCommon {
 public:
  struct Counts {
    int iFullscreenAds = 0;
    int iRewardAds = 0;
    int iFullscreenAds_Suc = 0;
    int iRewardAds_Suc = 0;
  };
  AdsDouble() {
    initLocalData();
    bInitEnd = true;
  }
  void AddAdsCount(bool bSuc, bool bReward) override {
    // Counter returns a reference into the stored data, so the increment changes it in place and
    // must come before the save. AddAdsCount(true, false) raises iFullscreenAds_Suc alone; the
    // plain iFullscreenAds stays as it was.
    ++Counter(bSuc, bReward);
    ForceSaveData();
  }
  int GetAdsCount(bool bSuc, bool bReward) override { return Counter(bSuc, bReward); }
  // Requests the layers below the services never make.
  void ShowMediationDebugger() override {}
  // Ads count as enabled although the ready queries below answer false, so callers get past this
  // check and then find no ad to show.
  bool IsEnableAd() override { return true; }
  void SetEnableAd(bool) override {}
  void HideBanner(int) override {}
  void HideAllBanner() override {}
  void ShowBanner(int) override {}
  void SetBannerPosition(int, int) override {}
  // The callback is dropped uncalled, as in the video requests below; code that waits for it gets
  // no answer.
  void ShowFullscreenAds(std::function<void(bool)>, bool, bool) override {}
  bool IsFullscreenReady(bool) override { return false; }
  bool IsVideoReady() override { return false; }
  void ShowVideoAd(std::function<void()>, std::function<void()>) override {}
  bool IsVideoReady_Other() override { return false; }
  void ShowVideoAd_Other(std::function<void()>, std::function<void()>) override {}
  void ShowPangleBanner() override {}
  void HidePangleBanner() override {}
  void SetPangleBannerPosition(int, int) override {}
  void ShowPangleInterstitial() override {}
  void HidePangleInterstitial() override {}
  void SetHidePangleInterstitialSuccessRate(float) override {}
  bool IsPangleInterstitialReady() override { return false; }
  // Not part of an override: it is reached by its registered name, in the way a host completion
  // arrives.
  void onVideoCompleted(bool b) { ServiceCalls().push_back(std::string("onVideoCompleted ") + (b ? "true" : "false")); }
  void onFullscreenAdsCompleted(bool b) {
    ServiceCalls().push_back(std::string("onFullscreenAdsCompleted ") + (b ? "true" : "false"));
  }

 protected:
  void onCheckLocalData() override { getLocalStorage<Counts>(true); }

 private:
  // The flags pick one of four counters, for example (true, true) gives iRewardAds_Suc. The
  // reference points into local storage, so use it at once and do not keep it.
  int& Counter(bool bSuc, bool bReward) {
    Counts& c = *getLocalStorage<Counts>(true);
    if (bSuc) return bReward ? c.iRewardAds_Suc : c.iFullscreenAds_Suc;
    return bReward ? c.iRewardAds : c.iFullscreenAds;
  }
};

class AnalyticsDouble : public ModuleAbstract, public IMobClickCpp {
 public:
  AnalyticsDouble() { bInitEnd = true; }
  const Events::EnumMobClickType& EventType() const override { return ids_; }
  // Event("shop", "open", true, false) is stored as "Event shop open once"; the unnamed last
  // argument leaves no trace.
  void Event(const std::string& sEventID, const std::string& sLabel, bool bDebug, bool) override {
    ServiceCalls().push_back("Event " + sEventID + " " + sLabel + (bDebug ? " once" : ""));
  }
  // Forwards to the text overload, so the label 7 is recorded as "7" and Labels finds both kinds.
  void Event(const std::string& sEventID, int iLabel, bool bDebug, bool bPrefix) override {
    Event(sEventID, std::to_string(iLabel), bDebug, bPrefix);
  }
  /// The labels of the events of one id, in order ("label" or "label once").
  static std::vector<std::string> Labels(const std::string& eventId) {
    std::vector<std::string> out;
    // The closing space keeps the id "shop" from also matching events of "shop2".
    const std::string prefix = "Event " + eventId + " ";
    for (const std::string& c : ServiceCalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
  }

 private:
  Events::EnumMobClickType ids_;
};

class OfflineDouble : public ModuleAbstract, public IModuleOfflineCore {
 public:
  OfflineDouble() { bInitEnd = true; }
  int IOfflineTime() const override { return 0; }
  int IOfflineTimeUpdate() const override { return 0; }
  int GetOfflineTime() override { return 0; }
  bool IsCanOpen() override { return false; }
  void ShowOffline(int64_t, int) override {}
};

class PayEffectDouble : public ModuleAbstract, public IPayEffectCommon {
 public:
  PayEffectDouble() { bInitEnd = true; }
  std::string CoinAnimPrefabPath() const override { return coin; }
  void SetCoinAnimPrefabPath(const std::string& path) override { coin = path; }
  std::string DiamondAnimPrefabPath() const override { return diamond; }
  void SetDiamondAnimPrefabPath(const std::string& path) override { diamond = path; }
  float MoneyTweenTime() const override { return seconds; }
  void SetMoneyTweenTime(float s) override { seconds = s; }
  std::string coin, diamond;
  float seconds = 0;
};

/// Registers the doubles under the services' class names and forgets their calls.
inline void registerServiceDoubles(kiosa::rt::Registry& r) {
  // Registering again starts an empty record, so calls from an earlier test do not leak into the
  // next.
  ServiceCalls().clear();
  r.add<AdsDouble::Counts>("Zun.AdsCommon.AdsLocalData")
      .constructible()
      .field("iFullscreenAds", &AdsDouble::Counts::iFullscreenAds)
      .field("iRewardAds", &AdsDouble::Counts::iRewardAds)
      .field("iFullscreenAds_Suc", &AdsDouble::Counts::iFullscreenAds_Suc)
      .field("iRewardAds_Suc", &AdsDouble::Counts::iRewardAds_Suc);
  // The two completions carry the HostCallable flag; the count methods are registered without it.
  r.add<AdsDouble>("Zun.AdsCommon")
      .base<ModuleAbstract>()
      .implements<IAdsCommon>()
      .constructible()
      .method("onVideoCompleted", &AdsDouble::onVideoCompleted, kiosa::rt::HostCallable)
      .method("onFullscreenAdsCompleted", &AdsDouble::onFullscreenAdsCompleted, kiosa::rt::HostCallable)
      .method("AddAdsCount", &AdsDouble::AddAdsCount)
      .method("GetAdsCount", &AdsDouble::GetAdsCount);
  r.add<AnalyticsDouble>("Zun.MobClickCpp").base<ModuleAbstract>().implements<IMobClickCpp>().constructible();
  r.add<OfflineDouble>("Zun.ModuleOfflineCore").base<ModuleAbstract>().implements<IModuleOfflineCore>().constructible();
  r.add<PayEffectDouble>("Zun.PayEffectCommon").base<ModuleAbstract>().implements<IPayEffectCommon>().constructible();
}

}  // namespace Zun::Testing
