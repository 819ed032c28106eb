#pragma once
// The offline-income module as far as start-up names it: created by class, init-ended at once.

#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class ModuleOfflineCore : public ModuleAbstract, public IModuleOfflineCore {
 public:
  ModuleOfflineCore() { bInitEnd = true; }
};

}  // namespace Zun
