/*
 * Gives callers the wheel's module through its interface, looked up on each call.
 */
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "services/wheel/i_module_dial_turn_core.h"

namespace Zun {

IModuleDialTurnCore* zun::module::dialTurn() { return ModuleEntry::GetModule<IModuleDialTurnCore>(); }

}  // namespace Zun
