#pragma once
// Registers the engine's authored animation components with the type registry.

#include "engine/rt/registry.h"

namespace kiosa {

void registerAnimTypes(rt::Registry& r);

}  // namespace kiosa
