/*
 * Looks the load module up in the module registry on each call.
 */
#include "content/load/i_load_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

ILoadCommon* zun::load() { return ModuleEntry::GetModule<ILoadCommon>(); }

}  // namespace Zun
