#pragma once
// Registration of the kernel's object-pool and state-machine modules and its settings assets in
// the type registry; called at start-up after registerKernelTypes, and by test fixtures.

#include "engine/rt/registry.h"

namespace Zun {

void registerKernelToolTypes(kiosa::rt::Registry& r);

}  // namespace Zun
