#pragma once
// Registers the debug panel's classes: the scroll list, its extensions and row components.
// Called after the node and window layers' registration.

#include "engine/rt/registry.h"

namespace Zun {

void registerDebugPanelTypes(kiosa::rt::Registry& r);

}  // namespace Zun
