/*
 * Describes the offline income's classes to the runtime registry by pairing text names with member
 * pointers. It works in two steps: the module with its data types needs ModuleAbstract as a base,
 * while the dialogs build on WindowNotify and are registered by a function of their own.
 */
#include "services/offline/register_offline_types.h"

#include "engine/rt/class_builder.h"
#include "services/offline/base_notify_offline.h"
#include "services/offline/module_offline_config.h"
#include "services/offline/module_offline_core.h"
#include "services/offline/notify_offline_marquee.h"

namespace Zun {

void registerOfflineTypes(kiosa::rt::Registry& r) {
  using Data = ModuleOfflineCore::OfflineLocalData;
  r.add<ModuleOfflineConfig>("Zun.ModuleOfflineConfig")
      .constructible()
      .field("bOpenModule", &ModuleOfflineConfig::bOpenModule)
      .field("sWindowName", &ModuleOfflineConfig::sWindowName)
      .field("bAutoOpen", &ModuleOfflineConfig::bAutoOpen)
      .field("bAutoOpen_delay_time", &ModuleOfflineConfig::bAutoOpen_delay_time)
      .field("bAd_gain", &ModuleOfflineConfig::bAd_gain)
      .field("iGain_ad_mul", &ModuleOfflineConfig::iGain_ad_mul)
      .field("fUpdate_offline_time_interval", &ModuleOfflineConfig::fUpdate_offline_time_interval)
      .field("iOpen_min_offline_time", &ModuleOfflineConfig::iOpen_min_offline_time)
      .field("iOpen_max_offline_time", &ModuleOfflineConfig::iOpen_max_offline_time)
      .field("iSec_money", &ModuleOfflineConfig::iSec_money);
  // The alias shortens the member pointers only; the registered name spells out the nesting in
  // ModuleOfflineCore.
  r.add<Data>("Zun.ModuleOfflineCore.OfflineLocalData")
      .constructible()
      .field("offline_time_update", &Data::offline_time_update)
      .field("offline_time", &Data::offline_time)
      .field("iFreeGain", &Data::iFreeGain)
      .field("iAdGain", &Data::iAdGain);
  // Constructing this type already starts the module's work: its constructor reads the settings
  // and the stored record, the two types registered above.
  r.add<ModuleOfflineCore>("Zun.ModuleOfflineCore")
      .base<ModuleAbstract>()
      .implements<IModuleOfflineCore>()
      .constructible();
}

// BaseNotifyOffline declares this function a friend, which is what allows it to take the addresses
// of the protected click handlers.
void registerOfflineWindowTypes(kiosa::rt::Registry& r) {
  // The handlers are virtual, so a call through these pointers reaches a derived dialog's
  // override. The paid flag and the show counter are private run-time state and get no entry.
  r.add<BaseNotifyOffline>("Zun.BaseNotifyOffline")
      .base<WindowNotify>()
      .component()
      .field("fThanksTime", &BaseNotifyOffline::fThanksTime)
      .field("txt_money", &BaseNotifyOffline::txt_money)
      .field("iMoney", &BaseNotifyOffline::iMoney)
      .field("btn_thanks", &BaseNotifyOffline::btn_thanks)
      .field("image_ad_icon", &BaseNotifyOffline::image_ad_icon)
      .method("onClick_btn_gain", &BaseNotifyOffline::onClick_btn_gain, kiosa::rt::ClickHandler | kiosa::rt::NonPublic)
      .method("onClick_btn_thanks", &BaseNotifyOffline::onClick_btn_thanks,
              kiosa::rt::ClickHandler | kiosa::rt::NonPublic)
      .method("onClick_btn_close", &BaseNotifyOffline::onClick_btn_close,
              kiosa::rt::ClickHandler | kiosa::rt::NonPublic);
  // This entry names BaseNotifyOffline as its base and therefore follows it; only the marquee
  // handle is new here.
  r.add<NotifyOfflineMarquee>("Zun.NotifyOfflineMarquee")
      .base<BaseNotifyOffline>()
      .component()
      .field("marqueeControl", &NotifyOfflineMarquee::marqueeControl);
}

}  // namespace Zun
