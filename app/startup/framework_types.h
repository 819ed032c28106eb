#pragma once
// Fills the type registry with every class the framework creates or maps by name, lowest layer
// first: the engine's, the kernel's, the content layer's, the node layer's, the services', the
// debug panel's and the window layer's. Every layer's registration runs once per registry:
// calling these again, or after a layer registered itself, leaves registered classes alone.

#include "engine/rt/registry.h"

namespace Zun {

void registerFrameworkTypes(kiosa::rt::Registry& r);
/// Everything but the window module and its classes (for tests that stand in for it).
void registerFrameworkTypesWithoutWindows(kiosa::rt::Registry& r);

}  // namespace Zun
