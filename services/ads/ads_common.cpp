#include "services/ads/ads_common.h"

#include "kernel/events/i_event_common.h"
#include "kernel/module/live_module.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {
const Events::EnumMobClickType& AdIds() {
  static const Events::EnumMobClickType ids;
  return ids;
}
}  // namespace

AdsCommon::AdsCommon() {
  initLocalData();
  zun::events()->On(zun::events()->EventType().CloseAd_Status_Change,
                    TEventHandler::Bind(this, &AdsCommon::onCloseAdStatusChange));
  bInitEnd = true;
}

void AdsCommon::Shutdown() {
  if (IEventCommon* events = FindLiveModule<IEventCommon>())
    events->Off(events->EventType().CloseAd_Status_Change, TEventHandler::Bind(this, &AdsCommon::onCloseAdStatusChange));
  ModuleAbstract::Shutdown();
}

void AdsCommon::onCheckLocalData() { dLocalStorage(); }

void AdsCommon::onCloseAdStatusChange(TEventArgs&) {}

int& AdsCommon::Counter(AdsLocalData& data, bool bSuc, bool bReward) {
  if (bSuc) return bReward ? data.iRewardAds_Suc : data.iFullscreenAds_Suc;
  return bReward ? data.iRewardAds : data.iFullscreenAds;
}

void AdsCommon::AddAdsCount(bool bSuc, bool bReward) {
  ++Counter(*dLocalStorage(), bSuc, bReward);
  ForceSaveData();
}

int AdsCommon::GetAdsCount(bool bSuc, bool bReward) { return Counter(*dLocalStorage(), bSuc, bReward); }

void AdsCommon::onVideoCompleted(bool bSuccess) {
  const Events::EnumEventType& ids = zun::events()->EventType();
  if (bSuccess) {
    if (_videoSuccess) _videoSuccess();
    zun::events()->EventNow(AdIds().AD_Reward_Success);
  } else if (_videoFailure) {
    _videoFailure();
  }
  zun::events()->EventNow(ids.Ads_Play_Complete, true);
}

void AdsCommon::onFullscreenAdsCompleted(bool bSuccess) {
  if (_fullscreenComplete) _fullscreenComplete(bSuccess);
  if (bSuccess) zun::events()->EventNow(AdIds().AD_Fullscreen_Success);
  zun::events()->EventNow(zun::events()->EventType().Ads_Play_Complete, false);
}

}  // namespace Zun
