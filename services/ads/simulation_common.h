#pragma once
// The editor's ad and payment stand-in, requested by class: init-ended at once.

#include "kernel/module/module_abstract.h"

namespace Zun {

class Simulation_Common : public ModuleAbstract {
 public:
  Simulation_Common() { bInitEnd = true; }
};

}  // namespace Zun
