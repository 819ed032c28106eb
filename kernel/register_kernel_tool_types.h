#pragma once
// Registration of the kernel's pools, state machines, settings assets and inspector markers in
// the type registry; called at start-up after registerKernelTypes, and by test fixtures.

#include "engine/rt/registry.h"

namespace Zun {

void registerKernelToolTypes(kiosa::rt::Registry& r);

}  // namespace Zun
