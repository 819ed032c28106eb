#pragma once
// The exchangeable back ends of the ads module: AdsBaseExpand talks to whatever shows the ads;
// AdsBasePart is an ad part a back end may be built from (none is today).

#include "kernel/expand/base_expand.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class AdsBaseExpand : public BaseExpand<IAdsCommon> {
 public:
  virtual bool IsEnableAd() = 0;
  virtual void SetEnableAd(bool bEnable) = 0;
  virtual void HideBanner(int iIndex) = 0;
  virtual void HideAllBanner() = 0;
  virtual void ShowBanner(int iIndex) = 0;
  virtual void SetBannerPosition(int type, int iIndex) = 0;
  virtual void ShowFullscreenAds() = 0;
  virtual bool IsFullscreenReady() = 0;
  virtual bool IsVideoReady() = 0;
  virtual void ShowVideoAd() = 0;
  virtual bool IsVideoReady_Other() = 0;
  virtual void ShowVideoAd_Other() = 0;
};

class AdsBasePart : public BasePart<IAdsCommon> {
 public:
  virtual void Show() = 0;
  virtual bool IsReady() = 0;
};

}  // namespace Zun
