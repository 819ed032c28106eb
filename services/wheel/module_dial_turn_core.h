#pragma once
// The prize wheel module as far as the framework names it: created by class, init-ended at once.

#include "kernel/module/module_abstract.h"
#include "services/wheel/i_module_dial_turn_core.h"

namespace Zun {

class ModuleDialTurnCore : public ModuleAbstract, public IModuleDialTurnCore {
 public:
  ModuleDialTurnCore() { bInitEnd = true; }

 protected:
  void onNewDay(TEventArgs&) override {}
};

}  // namespace Zun
