#include "kernel/register_kernel_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/events/event_common.h"
#include "kernel/log/game_log.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/package/i_package_common.h"
#include "kernel/shells/ads_common.h"
#include "kernel/shells/mob_click_cpp.h"
#include "kernel/shells/pay_common.h"
#include "kernel/shells/plain_modules.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/time/i_time_common.h"

namespace Zun {

void registerKernelTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerKernelTypes")) return;
  using kiosa::rt::HostCallable;
  r.add<ModuleAbstract>("Zun.ModuleAbstract").abstract();
  r.add<IGameLog>("Zun.IGameLog").interface();
  r.add<IEventCommon>("Zun.IEventCommon").interface();
  r.add<ILocalStorageCommon>("Zun.ILocalStorageCommon").interface();
  r.add<ITimeCommon>("Zun.ITimeCommon").interface();
  r.add<IPackageCommon>("Zun.IPackageCommon").interface();
  r.add<GameLog>("Zun.GameLog").base<ModuleAbstract>().implements<IGameLog>().constructible();
  r.add<EventCommon>("Zun.EventCommon").base<ModuleAbstract>().implements<IEventCommon>().constructible();
  r.add<ZunManager>("Zun.ZunManager")
      .base<kiosa::Behaviour>()
      .component()
      .method("PlatformCallBack", &ZunManager::PlatformCallBack, HostCallable)
      .method("PlatformEventMessage", &ZunManager::PlatformEventMessage, HostCallable);
  r.add<IAdsCommon>("Zun.IAdsCommon").interface();
  r.add<IPayCommon>("Zun.IPayCommon").interface();
  r.add<IPayEffectCommon>("Zun.IPayEffectCommon").interface();
  r.add<IMobClickCpp>("Zun.IMobClickCpp").interface();
  r.add<IInsModule>("Zun.IInsModule").interface();
  r.add<IModuleOfflineCore>("Zun.IModuleOfflineCore").interface();
  r.add<IModuleDialTurnCore>("Zun.IModuleDialTurnCore").interface();
  r.add<IDebugModule>("Zun.IDebugModule").interface();
}

void registerServiceShellTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerServiceShellTypes")) return;
  using kiosa::rt::HostCallable;
  r.add<AdsCommon::AdsLocalData>("Zun.AdsCommon.AdsLocalData")
      .constructible()
      .field("iFullscreenAds", &AdsCommon::AdsLocalData::iFullscreenAds)
      .field("iRewardAds", &AdsCommon::AdsLocalData::iRewardAds)
      .field("iFullscreenAds_Suc", &AdsCommon::AdsLocalData::iFullscreenAds_Suc)
      .field("iRewardAds_Suc", &AdsCommon::AdsLocalData::iRewardAds_Suc);
  r.add<AdsCommon>("Zun.AdsCommon")
      .base<ModuleAbstract>()
      .implements<IAdsCommon>()
      .constructible()
      .method("onVideoCompleted", &AdsCommon::onVideoCompleted, HostCallable)
      .method("onFullscreenAdsCompleted", &AdsCommon::onFullscreenAdsCompleted, HostCallable)
      .method("AddAdsCount", &AdsCommon::AddAdsCount)
      .method("GetAdsCount", &AdsCommon::GetAdsCount);
  r.add<PayCommon>("Zun.PayCommon")
      .base<ModuleAbstract>()
      .implements<IPayCommon>()
      .constructible()
      .method("onPayCompleted", &PayCommon::onPayCompleted, HostCallable)
      .method("onQueryPurchasesed", &PayCommon::onQueryPurchasesed, HostCallable);
  r.add<MobClickCpp>("Zun.MobClickCpp").base<ModuleAbstract>().implements<IMobClickCpp>().constructible();
  r.add<InsModule>("Zun.InsModule").base<ModuleAbstract>().implements<IInsModule>().constructible();
  r.add<ModuleOfflineCore>("Zun.ModuleOfflineCore")
      .base<ModuleAbstract>()
      .implements<IModuleOfflineCore>()
      .constructible();
  r.add<ModuleDialTurnCore>("Zun.ModuleDialTurnCore")
      .base<ModuleAbstract>()
      .implements<IModuleDialTurnCore>()
      .constructible();
  r.add<PayEffectCommon>("Zun.PayEffectCommon").base<ModuleAbstract>().implements<IPayEffectCommon>().constructible();
  r.add<Simulation_Banner>("Zun.Simulation_Banner").base<ModuleAbstract>().constructible();
  r.add<Simulation_Common>("Zun.Simulation_Common").base<ModuleAbstract>().constructible();
}

}  // namespace Zun
