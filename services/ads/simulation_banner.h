#pragma once
// The editor's banner stand-in, requested by class: init-ended at once.

#include "kernel/module/module_abstract.h"

namespace Zun {

class Simulation_Banner : public ModuleAbstract {
 public:
  Simulation_Banner() { bInitEnd = true; }
};

}  // namespace Zun
