/*
 * Looks the window module up by its interface on each call.
 */
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "ui/window/i_window_common.h"

namespace Zun {

IWindowCommon* zun::window() { return ModuleEntry::GetModule<IWindowCommon>(); }

}  // namespace Zun
