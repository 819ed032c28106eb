/*
 * Describes the kernel's base classes, interfaces and static accessor to the type registry. Bases
 * and interfaces are entered ahead of the classes that refer to them, and the zun accessor comes
 * last. The engine's types go in before these, since ZunManager names kiosa::Behaviour as its
 * base, and the runtime and tool registrations follow because they build on the entries made here.
 */
#include "kernel/register_kernel_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/events/event_common.h"
#include "kernel/log/game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/message/message_common.h"
#include "kernel/package/i_package_common.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/time/i_time_common.h"

namespace Zun {

void registerKernelTypes(kiosa::rt::Registry& r) {
  if (!r.firstRegistration("Zun::registerKernelTypes")) return;
  using kiosa::rt::HostCallable;
  // First in the list because GameLog and EventCommon below, and the modules of the later
  // registrations, name it as their base. It is marked abstract and has no constructible entry.
  r.add<ModuleAbstract>("Zun.ModuleAbstract").abstract();
  r.add<IGameLog>("Zun.IGameLog").interface();
  r.add<IEventCommon>("Zun.IEventCommon").interface();
  // The classes behind this interface and the next two are added by registerRuntimeTypes; here
  // they exist as interfaces only.
  r.add<ILocalStorageCommon>("Zun.ILocalStorageCommon").interface();
  r.add<ITimeCommon>("Zun.ITimeCommon").interface();
  r.add<IPackageCommon>("Zun.IPackageCommon").interface();
  r.add<GameLog>("Zun.GameLog").base<ModuleAbstract>().implements<IGameLog>().constructible();
  r.add<EventCommon>("Zun.EventCommon").base<ModuleAbstract>().implements<IEventCommon>().constructible();
  // Entered as a component, without constructible, unlike the modules above. The HostCallable flag
  // marks the two methods meant for calls from the host, so their strings are part of the contract
  // with it.
  r.add<ZunManager>("Zun.ZunManager")
      .base<kiosa::Behaviour>()
      .component()
      .method("PlatformCallBack", &ZunManager::PlatformCallBack, HostCallable)
      .method("PlatformEventMessage", &ZunManager::PlatformEventMessage, HostCallable);
  // This and the four interfaces after it get no implementing class here; the layers that provide
  // the services register those.
  r.add<IAdsCommon>("Zun.IAdsCommon").interface();
  r.add<IPayEffectCommon>("Zun.IPayEffectCommon").interface();
  r.add<IMobClickCpp>("Zun.IMobClickCpp").interface();
  r.add<IModuleOfflineCore>("Zun.IModuleOfflineCore").interface();
  r.add<IDebugModule>("Zun.IDebugModule").interface();
  // The static accessor: its flags, the manager and the kernel's modules. The layers above add
  // the accessors of their own modules with Registry::extend<zun>().
  r.add<zun>("Zun.zun")
      .staticProperty("instance", &zun::instance)
      .staticProperty("bHasInstance", &zun::bHasInstance)
      .staticProperty("bInitComplete", &zun::bInitComplete)
      .staticProperty("bExiting", &zun::bExiting)
      .staticProperty("bEditor", &zun::bEditor)
      .staticProperty("log", &zun::log)
      .staticProperty("events", &zun::events)
      .staticProperty("message", &zun::message)
      .staticProperty("loom", &zun::loom)
      .staticProperty("package", &zun::package)
      .staticProperty("time", &zun::time)
      .staticProperty("localStorage", &zun::localStorage)
      .staticProperty("ad", &zun::ad)
      .staticProperty("payEffect", &zun::payEffect)
      .staticProperty("mobClick", &zun::mobClick)
      .staticProperty("debug", &zun::debug);
}

}  // namespace Zun
