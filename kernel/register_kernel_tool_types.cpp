#include "kernel/register_kernel_tool_types.h"

#include "engine/rt/class_builder.h"
#include "kernel/pool/object_pool_manager.h"

namespace Zun {

void registerKernelToolTypes(kiosa::rt::Registry& r) {
  r.add<IObjectPoolManager>("Zun.IObjectPoolManager").interface();
  r.add<ObjectPoolManager>("Zun.ObjectPoolManager")
      .base<ModuleAbstract>()
      .implements<IObjectPoolManager>()
      .constructible();
}

}  // namespace Zun
