#pragma once
// Registration of the engine classes that content names and that templates copy.

#include "engine/rt/registry.h"

namespace kiosa {

/// Registers "kiosa.Transform" (a component that is never added, with its local position, Euler
/// angles and scale) unless it is registered already. Call after kiosa::rt::registerTypes.
void registerResourceTypes(rt::Registry& registry);

}  // namespace kiosa
