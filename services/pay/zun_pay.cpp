/*
 * Resolves the payment module anew on each call, keeping no pointer.
 */
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "services/pay/i_pay_common.h"

namespace Zun {

IPayCommon* zun::pay() { return ModuleEntry::GetModule<IPayCommon>(); }

}  // namespace Zun
