#include "content/prefab/i_prefab_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

IPrefabCommon* zun::prefab() { return ModuleEntry::GetModule<IPrefabCommon>(); }

}  // namespace Zun
