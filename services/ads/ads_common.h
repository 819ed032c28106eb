#pragma once
// The ads module as far as the kernel relies on it: its request and success counters, kept in its
// data object "AdsCommonData", and the two completions the host calls.

#include <functional>

#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class AdsCommon : public ModuleAbstract, public IAdsCommon {
 public:
  struct AdsLocalData {
    int iFullscreenAds = 0;
    int iRewardAds = 0;
    int iFullscreenAds_Suc = 0;
    int iRewardAds_Suc = 0;
  };

  AdsCommon();
  /// Unsubscribes its handler, then the base's shutdown.
  void Shutdown() override;

  void AddAdsCount(bool bSuc, bool bReward) override;
  int GetAdsCount(bool bSuc, bool bReward) override;

  /// The host: a rewarded video ended, with or without reward.
  void onVideoCompleted(bool bSuccess);
  /// The host: an interstitial ended.
  void onFullscreenAdsCompleted(bool bSuccess);

  std::shared_ptr<AdsLocalData> dLocalStorage() { return getLocalStorage<AdsLocalData>(true); }

 protected:
  void onCheckLocalData() override;
  void onCloseAdStatusChange(TEventArgs& e);

  // Kept by the show requests of the ads service.
  std::function<void()> _videoSuccess;
  std::function<void()> _videoFailure;
  std::function<void(bool)> _fullscreenComplete;

 private:
  static int& Counter(AdsLocalData& data, bool bSuc, bool bReward);
};

}  // namespace Zun
