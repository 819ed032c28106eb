#pragma once
// Registration of the engine classes that content names and that templates copy.

#include "engine/rt/registry.h"

namespace kiosa {

/// Registers "kiosa.SceneObject" and "kiosa.Transform" (a component that is never added: local
/// and world placement, Euler angles, the hierarchy) unless they are registered already. Call
/// after kiosa::rt::registerTypes.
void registerResourceTypes(rt::Registry& registry);

}  // namespace kiosa
