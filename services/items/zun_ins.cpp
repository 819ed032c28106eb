/*
 * Fetches the item module from ModuleEntry by its interface type.
 */
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "services/items/i_ins_module.h"

namespace Zun {

IInsModule* zun::module::ins() { return ModuleEntry::GetModule<IInsModule>(); }

}  // namespace Zun
