/*
 * Enters the object-pool and state-machine modules, the fsm accessor and four settings classes in
 * the registry it is given. registerKernelToolTypes is the entry point and calls the file-local
 * registerSettingsTypes as its last step; each has a guard name of its own, so a repeated call
 * adds nothing. registerKernelTypes has to run first, because the zun entry extended here and the
 * ModuleAbstract base are added there. The settings entries are used later, when
 * detail::ReadSettings maps packaged JSON onto a settings object.
 */
#include "kernel/register_kernel_tool_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/manager/zun.h"
#include "kernel/fsm/fsm_common.h"
#include "kernel/pool/object_pool_manager.h"
#include "kernel/settings/ad_key_config.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/settings/topon_ad_config.h"
#include "kernel/settings/wechat_config.h"

namespace Zun {
namespace {

// The dotted name also decides the asset path: SettingsClassName takes the entry's short name and
// SettingsPathsFor puts "config/" before it, so "Zun.SDKConfig" is read from "config/SDKConfig".
// The field strings are the names the JSON mapping works with, so changing one here cuts off
// assets that still use the old name.
void registerSettingsTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerSettingsTypes")) return;
  // The last three fields hold run-time state but are registered like the authored ones, so an
  // asset can carry values for them; SDKConfig::Init discards such values through ClearState.
  r.add<SDKConfig>("Zun.SDKConfig")
      .constructible()
      .field("sUIGroup", &SDKConfig::sUIGroup)
      .field("bNoShowSimulation", &SDKConfig::bNoShowSimulation)
      .field("language", &SDKConfig::language)
      .field("bIsFormatHugeGold", &SDKConfig::bIsFormatHugeGold)
      .field("iDialogMaskOpacity", &SDKConfig::iDialogMaskOpacity)
      .field("iGoldCount", &SDKConfig::iGoldCount)
      .field("bForceNodeNaming", &SDKConfig::bForceNodeNaming)
      .field("iClickInterval", &SDKConfig::iClickInterval)
      .field("bDevMode", &SDKConfig::bDevMode)
      .field("bCanPay", &SDKConfig::bCanPay)
      .field("list_debug_content", &SDKConfig::list_debug_content)
      .field("bBannerLeftTop", &SDKConfig::bBannerLeftTop)
      .field("sShowBanner", &SDKConfig::sShowBanner)
      .field("bOrganicUser", &SDKConfig::bOrganicUser);
  // The member pointers are checked when this compiles, the strings are not: renaming a member in
  // the header breaks the build here, while a mistyped string only shows up when an asset is read.
  r.add<AdKeyConfig>("Zun.AdKeyConfig")
      .constructible()
      .field("Pack_Name", &AdKeyConfig::Pack_Name)
      .field("App_Name", &AdKeyConfig::App_Name)
      .field("App_Name_CN", &AdKeyConfig::App_Name_CN)
      .field("Max_INT", &AdKeyConfig::Max_INT)
      .field("Max_RV", &AdKeyConfig::Max_RV)
      .field("Max_Banner1", &AdKeyConfig::Max_Banner1)
      .field("Max_Banner2", &AdKeyConfig::Max_Banner2)
      .field("Max_Banner3", &AdKeyConfig::Max_Banner3)
      .field("Max_Banner_Native1", &AdKeyConfig::Max_Banner_Native1)
      .field("Max_Banner_Native2", &AdKeyConfig::Max_Banner_Native2)
      .field("Max_Banner_Native3", &AdKeyConfig::Max_Banner_Native3)
      .field("Max_Banner_Fbyer", &AdKeyConfig::Max_Banner_Fbyer)
      .field("Max_NativeInt_Id", &AdKeyConfig::Max_NativeInt_Id)
      .field("Max_NativeInt_Key", &AdKeyConfig::Max_NativeInt_Key)
      .field("GA_GameKey", &AdKeyConfig::GA_GameKey)
      .field("GA_SecretKey", &AdKeyConfig::GA_SecretKey);
  // The name and GA_ fields also exist in AdKeyConfig, but each class has its own instance and its
  // own asset, so a value set in one does not reach the other.
  r.add<ToponAdConfig>("Zun.ToponAdConfig")
      .constructible()
      .field("Pack_Name", &ToponAdConfig::Pack_Name)
      .field("App_Name", &ToponAdConfig::App_Name)
      .field("App_Name_CN", &ToponAdConfig::App_Name_CN)
      .field("AdUID_Interstitial", &ToponAdConfig::AdUID_Interstitial)
      .field("AdUID_Rewarded", &ToponAdConfig::AdUID_Rewarded)
      .field("AdUID_Banners1", &ToponAdConfig::AdUID_Banners1)
      .field("AdUID_Banners2", &ToponAdConfig::AdUID_Banners2)
      .field("AdUID_Banners3", &ToponAdConfig::AdUID_Banners3)
      .field("AdUID_Native1", &ToponAdConfig::AdUID_Native1)
      .field("AdUID_Native2", &ToponAdConfig::AdUID_Native2)
      .field("Topon_APPID", &ToponAdConfig::Topon_APPID)
      .field("Topon_APPKEY", &ToponAdConfig::Topon_APPKEY)
      .field("Tenjin_API_KEY", &ToponAdConfig::Tenjin_API_KEY)
      .field("UM_APPKEY", &ToponAdConfig::UM_APPKEY)
      .field("UM_CHANNEL", &ToponAdConfig::UM_CHANNEL)
      .field("GA_GameKey", &ToponAdConfig::GA_GameKey)
      .field("GA_SecretKey", &ToponAdConfig::GA_SecretKey);
  // _bNextDay is registered along with the authored values. An asset that sets it to true makes
  // IsNextDay return true from the first call, whatever iUpCode_Time_Open says.
  r.add<WechatConfig>("Zun.WechatConfig")
      .constructible()
      .field("bOpen", &WechatConfig::bOpen)
      .field("bCustomAd", &WechatConfig::bCustomAd)
      .field("App_ID", &WechatConfig::App_ID)
      .field("App_Name_CN", &WechatConfig::App_Name_CN)
      .field("INT_ID", &WechatConfig::INT_ID)
      .field("RV_ID", &WechatConfig::RV_ID)
      .field("RV_ID_other", &WechatConfig::RV_ID_other)
      .field("Banner1_ID", &WechatConfig::Banner1_ID)
      .field("Banner2_ID", &WechatConfig::Banner2_ID)
      .field("Banner3_ID", &WechatConfig::Banner3_ID)
      .field("Custom_one_grid_ID", &WechatConfig::Custom_one_grid_ID)
      .field("Custom_one_col_ID_Two", &WechatConfig::Custom_one_col_ID_Two)
      .field("Custom_one_col_ID_Three", &WechatConfig::Custom_one_col_ID_Three)
      .field("Custom_one_col_ID_Four", &WechatConfig::Custom_one_col_ID_Four)
      .field("Custom_one_row_ID", &WechatConfig::Custom_one_row_ID)
      .field("Custom_matrix_ID", &WechatConfig::Custom_matrix_ID)
      .field("Custom_matrix_ID_Three", &WechatConfig::Custom_matrix_ID_Three)
      .field("iUpCode_Time_Open", &WechatConfig::iUpCode_Time_Open)
      .field("_bNextDay", &WechatConfig::_bNextDay);
}

}  // namespace

void registerKernelToolTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerKernelToolTypes")) return;
  // The interface is entered before the class that names it in implements; the state-machine pair
  // below keeps the same order.
  r.add<IObjectPoolManager>("Zun.IObjectPoolManager").interface();
  r.add<ObjectPoolManager>("Zun.ObjectPoolManager")
      .base<ModuleAbstract>()
      .implements<IObjectPoolManager>()
      .constructible();
  r.add<IFsmCommon>("Zun.IFsmCommon").interface();
  // This uses extend, not add, because zun already has its entry with the kernel's own accessors.
  r.extend<zun>().staticProperty("fsm", &zun::fsm);
  r.add<FsmCommon>("Zun.FsmCommon").base<ModuleAbstract>().implements<IFsmCommon>().constructible();
  registerSettingsTypes(r);
}

}  // namespace Zun
