#pragma once
// Registration of every engine layer's types, as an executable needs them.

#include "engine/rt/registry.h"

namespace kiosa::render {

/// Registers the runtime's, resources', physics', animation's, UI's and render types, lowest layer
/// first; a registry that already holds the engine's types is left alone.
void registerEngineTypes(rt::Registry& r);

}  // namespace kiosa::render
