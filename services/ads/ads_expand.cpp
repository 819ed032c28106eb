/*
 * Keeps the ads switch in local storage and forwards the other operations to the host through
 * AdsHost. Show and hide requests are posted without a reply, while readiness questions wait for a
 * boolean.
 */
#include "services/ads/ads_expand.h"

#include "kernel/manager/zun.h"
#include "kernel/storage/i_local_storage_common.h"
#include "services/ads/ads_host.h"

namespace Zun {

bool AdsExpand::IsEnableAd() {
  ILocalStorageCommon* storage = zun::localStorage();
  // Without a storage module ads count as enabled, the same answer as for an absent key.
  return !storage || storage->GetObject<bool>(kEnableKey, kiosa::rt::Value(true), false);
}

void AdsExpand::SetEnableAd(bool bEnable) {
  // Without storage the new value is dropped, and IsEnableAd goes on answering true.
  if (ILocalStorageCommon* storage = zun::localStorage()) storage->SetObject(kEnableKey, kiosa::rt::Value(bEnable), false);
}

void AdsExpand::HideBanner(int iIndex) { AdsHost::Post("HideBanner", {iIndex}); }
void AdsExpand::HideAllBanner() { AdsHost::Post("HideAllBanner"); }
void AdsExpand::ShowBanner(int iIndex) { AdsHost::Post("ShowBanner", {iIndex}); }
void AdsExpand::SetBannerPosition(int type, int iIndex) { AdsHost::Post("SetBannerPosition", {iIndex, type}); }
void AdsExpand::ShowFullscreenAds() { AdsHost::Post("ShowFullscreenAds"); }
bool AdsExpand::IsFullscreenReady() { return AdsHost::Ask("IsFullscreenReady"); }
bool AdsExpand::IsVideoReady() { return AdsHost::Ask("IsVideoReady"); }
void AdsExpand::ShowVideoAd() { AdsHost::Post("ShowVideoAd"); }

}  // namespace Zun
