#pragma once
// The item cell, the cell list and the items-gained window; registered after the window types.

#include "engine/rt/registry.h"

namespace Zun {

void registerItemWidgetTypes(kiosa::rt::Registry& r);

}  // namespace Zun
