/*
 * Describes the service classes to the runtime registry under text names: how they are built,
 * their bases and interfaces, and the fields and methods reachable by name. registerServiceTypes
 * covers modules, saved records and event data, and hands the offline and wheel types to functions
 * of their own. registerServiceWindowTypes does the same for the marquee, item widget and window
 * types. Each of the two takes effect once per registry.
 */
#include "services/register_service_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"
#include "services/ads/ads_common.h"
#include "services/ads/ads_wechat_part_custom_ad.h"
#include "services/ads/simulation_banner.h"
#include "services/ads/simulation_common.h"
#include "services/analytics/mob_click_cpp.h"
#include "services/items/ins_module.h"
#include "services/items/part_ins_no_enough.h"
#include "services/marquee/register_marquee_types.h"
#include "services/offline/register_offline_types.h"
#include "services/pay/pay_common.h"
#include "services/pay/pay_effect_common.h"
#include "services/widgets/register_item_widget_types.h"
#include "services/wheel/register_wheel_types.h"

namespace Zun {

void registerServiceTypes(kiosa::rt::Registry& r) {
  // The text is the key of this guard: a second call with the same registry leaves here before
  // adding anything twice.
  if (!r.firstRegistration("Zun::registerServiceTypes")) return;
  using kiosa::rt::HostCallable;
  // The interface is entered ahead of PayCommon, which names it through implements further down.
  r.add<IPayCommon>("Zun.IPayCommon").interface();
  // Hands over the function, not its result, so the payment module need not exist while types are
  // being registered.
  r.extend<zun>().staticProperty("pay", &zun::pay);
  r.add<IInsModule>("Zun.IInsModule").interface();
  r.add<AdsCommon::AdsLocalData>("Zun.AdsCommon.AdsLocalData")
      .constructible()
      .field("iFullscreenAds", &AdsCommon::AdsLocalData::iFullscreenAds)
      .field("iRewardAds", &AdsCommon::AdsLocalData::iRewardAds)
      .field("iFullscreenAds_Suc", &AdsCommon::AdsLocalData::iFullscreenAds_Suc)
      .field("iRewardAds_Suc", &AdsCommon::AdsLocalData::iRewardAds_Suc);
  // The two completion methods carry HostCallable because they take the host's answers; the two
  // count methods are registered without it.
  r.add<AdsCommon>("Zun.AdsCommon")
      .base<ModuleAbstract>()
      .implements<IAdsCommon>()
      .constructible()
      .method("onVideoCompleted", &AdsCommon::onVideoCompleted, HostCallable)
      .method("onFullscreenAdsCompleted", &AdsCommon::onFullscreenAdsCompleted, HostCallable)
      .method("AddAdsCount", &AdsCommon::AddAdsCount)
      .method("GetAdsCount", &AdsCommon::GetAdsCount);
  // recordPurchases and the editor's simulated purchase convert these records through the
  // registry, so each field they carry needs its line here. bConsume is the module's own mark, set
  // when goods are consumed.
  r.add<BuyCallBackInfo>("Zun.BuyCallBackInfo")
      .constructible()
      .field("packageName", &BuyCallBackInfo::packageName)
      .field("productId", &BuyCallBackInfo::productId)
      .field("purchaseTime", &BuyCallBackInfo::purchaseTime)
      .field("purchaseState", &BuyCallBackInfo::purchaseState)
      .field("purchaseToken", &BuyCallBackInfo::purchaseToken)
      .field("quantity", &BuyCallBackInfo::quantity)
      .field("acknowledged", &BuyCallBackInfo::acknowledged)
      .field("orderId", &BuyCallBackInfo::orderId)
      .field("bConsume", &BuyCallBackInfo::bConsume);
  // The saved wallet record. A field added to the struct is not part of this description until it
  // gets a line here; the lists inside orderInfo hold the BuyCallBackInfo registered just above.
  r.add<PayCommon::PayLocalData>("Zun.PayCommon.PayLocalData")
      .constructible()
      .field("iMyDiamond", &PayCommon::PayLocalData::iMyDiamond)
      .field("iMyGold", &PayCommon::PayLocalData::iMyGold)
      .field("iMyOtherMoney", &PayCommon::PayLocalData::iMyOtherMoney)
      .field("bFirstCharge", &PayCommon::PayLocalData::bFirstCharge)
      .field("orderInfo", &PayCommon::PayLocalData::orderInfo);
  // The registered text is the name a lookup uses, so renaming the C++ method alone does not
  // change it. Starting a purchase or a restore is not among these methods; the two HostCallable
  // entries just bring the answers back.
  r.add<PayCommon>("Zun.PayCommon")
      .base<ModuleAbstract>()
      .implements<IPayCommon>()
      .constructible()
      .method("onPayCompleted", &PayCommon::onPayCompleted, HostCallable)
      .method("onQueryPurchasesed", &PayCommon::onQueryPurchasesed, HostCallable)
      .method("GetGold", &PayCommon::GetGold)
      .method("GetDiamond", &PayCommon::GetDiamond)
      .method("SetGold", &PayCommon::SetGold)
      .method("HaveFirstCharge", &PayCommon::HaveFirstCharge)
      .method("GetNoConsumeProductIds", &PayCommon::GetNoConsumeProductIds);
  r.add<MobClickCpp>("Zun.MobClickCpp").base<ModuleAbstract>().implements<IMobClickCpp>().constructible();
  r.add<InsModule::InsLocalData>("Zun.InsModule.InsLocalData")
      .constructible()
      .field("iNonDuplicateID", &InsModule::InsLocalData::iNonDuplicateID)
      .field("dInstance", &InsModule::InsLocalData::dInstance)
      .field("lInitInfo", &InsModule::InsLocalData::lInitInfo);
  r.add<InsModule>("Zun.InsModule").base<ModuleAbstract>().implements<IInsModule>().constructible();
  r.add<ZunParam::InsChangeInfo>("ZunParam.InsChangeInfo")
      .constructible()
      .field("insId", &ZunParam::InsChangeInfo::insId)
      .field("itemId", &ZunParam::InsChangeInfo::itemId)
      .field("changeCount", &ZunParam::InsChangeInfo::changeCount)
      .field("curCount", &ZunParam::InsChangeInfo::curCount);
  r.add<InsChangeMap>("Zun.InsChangeMap").constructible();
  r.add<ExpandIns>("Zun.ExpandIns").constructible();
  r.add<Parts::PartInsNoEnough>("Zun.Parts.PartInsNoEnough").constructible();
  registerOfflineTypes(r);
  // Just construction, base and interface are given, so the prefab paths and the tween time are
  // not reachable by name through this entry.
  r.add<PayEffectCommon>("Zun.PayEffectCommon").base<ModuleAbstract>().implements<IPayEffectCommon>().constructible();
  r.add<Simulation_Banner>("Zun.Simulation_Banner").base<ModuleAbstract>().constructible();
  // A component on the engine's Behaviour, unlike the modules around it, with its five settings
  // registered as fields.
  r.add<AdsWechatPartCustomAd>("Zun.AdsWechatPartCustomAd")
      .base<kiosa::Behaviour>()
      .component()
      .field("adunit", &AdsWechatPartCustomAd::adunit)
      .field("bHorizontal", &AdsWechatPartCustomAd::bHorizontal)
      .field("iGridCount", &AdsWechatPartCustomAd::iGridCount)
      .field("iMatrixRowCount", &AdsWechatPartCustomAd::iMatrixRowCount)
      .field("adIntervals", &AdsWechatPartCustomAd::adIntervals);
  // Registered without an interface; the payment code asks for this module by its concrete class.
  r.add<Simulation_Common>("Zun.Simulation_Common").base<ModuleAbstract>().constructible();
  registerWheelTypes(r);
}

void registerServiceWindowTypes(kiosa::rt::Registry& r) {
  // The key differs from the one in registerServiceTypes, so neither guard blocks the other
  // function.
  if (!r.firstRegistration("Zun::registerServiceWindowTypes")) return;
  registerMarqueeTypes(r);
  registerOfflineWindowTypes(r);
  registerItemWidgetTypes(r);
  registerWheelWindowTypes(r);
}

}  // namespace Zun
