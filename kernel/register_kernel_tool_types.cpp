#include "kernel/register_kernel_tool_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/fsm/fsm_common.h"
#include "kernel/pool/object_pool_manager.h"

namespace Zun {

void registerKernelToolTypes(kiosa::rt::Registry& r) {
  r.add<IObjectPoolManager>("Zun.IObjectPoolManager").interface();
  r.add<ObjectPoolManager>("Zun.ObjectPoolManager")
      .base<ModuleAbstract>()
      .implements<IObjectPoolManager>()
      .constructible();
  r.add<IFsmCommon>("Zun.IFsmCommon").interface();
  r.add<FsmCommon>("Zun.FsmCommon").base<ModuleAbstract>().implements<IFsmCommon>().constructible();
}

}  // namespace Zun
