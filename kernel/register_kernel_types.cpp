#include "kernel/register_kernel_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/events/event_common.h"
#include "kernel/log/game_log.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/package/i_package_common.h"
#include "kernel/shells/service_interfaces.h"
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
  r.add<IPayEffectCommon>("Zun.IPayEffectCommon").interface();
  r.add<IMobClickCpp>("Zun.IMobClickCpp").interface();
  r.add<IModuleOfflineCore>("Zun.IModuleOfflineCore").interface();
  r.add<IDebugModule>("Zun.IDebugModule").interface();
}

}  // namespace Zun
