/*
 * Binds the prize wheel's C++ types to string names in the runtime registry, in two steps:
 * settings, saved record and module first, windows later. Each entry pairs a name with a type or
 * member pointer, so renaming a member in C++ leaves its registered name as it was unless the
 * string is changed too. A member without an entry here gets no name from this code.
 */
#include "services/wheel/register_wheel_types.h"

#include "engine/rt/class_builder.h"
#include "services/wheel/module_dial_turn_config.h"
#include "services/wheel/module_dial_turn_core.h"
#include "services/wheel/notify_dial_circle.h"

namespace Zun {

void registerWheelTypes(kiosa::rt::Registry& r) {
  // The four strings are the only names this call gives the play modes; a new mode needs its own
  // pair here.
  r.addEnum<DialPlayMode>("Zun.BaseNotifyDial.DialPlayMode", {{"none", DialPlayMode::none},
                                                              {"free", DialPlayMode::free},
                                                              {"video", DialPlayMode::video},
                                                              {"cost", DialPlayMode::cost}});
  r.add<ModuleDialTurnConfig_info>("Zun.ModuleDialTurnConfig_info")
      .constructible()
      .field("iTurnId", &ModuleDialTurnConfig_info::iTurnId)
      .field("sWindow_name", &ModuleDialTurnConfig_info::sWindow_name)
      .field("audioId", &ModuleDialTurnConfig_info::audioId)
      .field("bTimeFree", &ModuleDialTurnConfig_info::bTimeFree)
      .field("iTimeFree_interval", &ModuleDialTurnConfig_info::iTimeFree_interval)
      .field("iFree_count", &ModuleDialTurnConfig_info::iFree_count);
  r.add<ModuleDialTurnConfig>("Zun.ModuleDialTurnConfig")
      .constructible()
      .field("bOpenModule", &ModuleDialTurnConfig::bOpenModule)
      .field("lInfo", &ModuleDialTurnConfig::lInfo);
  r.add<DialTurnLocalData>("Zun.DialTurnLocalData")
      .constructible()
      .field("iOpenTime", &DialTurnLocalData::iOpenTime)
      .field("iFreeTime", &DialTurnLocalData::iFreeTime)
      .field("dGain", &DialTurnLocalData::dGain)
      .field("iFreeGain", &DialTurnLocalData::iFreeGain)
      .field("bFree", &DialTurnLocalData::bFree)
      .field("iAdGain", &DialTurnLocalData::iAdGain);
  // The interface goes in ahead of ModuleDialTurnCore, whose entry names it in implements().
  r.add<IModuleDialTurnCore>("Zun.IModuleDialTurnCore").interface();
  r.add<ModuleDialTurnCore>("Zun.ModuleDialTurnCore")
      .base<ModuleAbstract>()
      .implements<IModuleDialTurnCore>()
      .constructible();
}

void registerWheelWindowTypes(kiosa::rt::Registry& r) {
  // Only the first call on a registry gets past this line, so the window types are not added twice
  // when several callers ask for them.
  if (!r.firstRegistration("Zun::registerWheelWindowTypes")) return;
  using kiosa::rt::ClickHandler;
  // The base is abstract and holds the entries for the authored parts, timings and click methods.
  // The three methods carry the ClickHandler mark, which the fields do not.
  r.add<BaseNotifyDial>("Zun.BaseNotifyDial")
      .base<WindowNotify>()
      .abstract()
      .component()
      .field("text_free_turn_time", &BaseNotifyDial::text_free_turn_time)
      .field("btn_free_turn", &BaseNotifyDial::btn_free_turn)
      .field("btn_ad_free_turn", &BaseNotifyDial::btn_ad_free_turn)
      .field("btn_return", &BaseNotifyDial::btn_return)
      .field("node_btn", &BaseNotifyDial::node_btn)
      .field("node_grid", &BaseNotifyDial::node_grid)
      .field("sCountPrefix", &BaseNotifyDial::sCountPrefix)
      .field("fPlay_ani_time_min", &BaseNotifyDial::fPlay_ani_time_min)
      .field("fPlay_ani_time_max", &BaseNotifyDial::fPlay_ani_time_max)
      .field("fPlay_ani_speed", &BaseNotifyDial::fPlay_ani_speed)
      .field("f_callBack_time", &BaseNotifyDial::f_callBack_time)
      .method("onClick_btn_free_turn", &BaseNotifyDial::onClick_btn_free_turn, ClickHandler)
      .method("onClick_btn_ad_free_turn", &BaseNotifyDial::onClick_btn_ad_free_turn, ClickHandler)
      .method("onClick_btn_return", &BaseNotifyDial::onClick_btn_return, ClickHandler);
  // Comes after BaseNotifyDial, which it names as its base. It lists no fields of its own:
  // lGroup_angle and imgCursorSelect are filled while the wheel runs.
  r.add<NotifyDialCircle>("Zun.NotifyDialCircle").base<BaseNotifyDial>().component();
}

}  // namespace Zun
