#pragma once
// The host's back end of the ads module: the switch lives in local storage under
// "AdsCommon.IsEnableAd" (true when absent); every other operation is a request to the host's
// "AdsCommon" helper. The second rewarded slot uses the same host functions.

#include "services/ads/ads_base_expand.h"

namespace Zun {

class AdsExpand : public AdsBaseExpand {
 public:
  static constexpr const char* kEnableKey = "AdsCommon.IsEnableAd";
  static constexpr const char* kHelper = "AdsCommon";

  bool IsEnableAd() override;
  void SetEnableAd(bool bEnable) override;
  void HideBanner(int iIndex) override;
  void HideAllBanner() override;
  void ShowBanner(int iIndex) override;
  /// Sends [iIndex, type]: the slot first.
  void SetBannerPosition(int type, int iIndex) override;
  void ShowFullscreenAds() override;
  bool IsFullscreenReady() override;
  bool IsVideoReady() override;
  void ShowVideoAd() override;
  bool IsVideoReady_Other() override { return IsVideoReady(); }
  void ShowVideoAd_Other() override { ShowVideoAd(); }
};

}  // namespace Zun
