#pragma once
// Registration of the render components, so templates and scenes can author them.

#include "engine/rt/registry.h"

namespace kiosa::render {

/// Registers "kiosa.render.MeshFilter" (property "mesh": a primitive or mesh asset name),
/// "kiosa.render.MeshRenderer" ("color", "texture", "lighting", "blend", "filter", "doubleSided"),
/// "kiosa.render.Light" ("color", "intensity") and "kiosa.render.SceneRenderSettings" ("fog",
/// "fogColor", "fogMode", "fogDensity", "fogStartDistance", "fogEndDistance", "ambientLight",
/// "skyboxMaterial", "skyColor"), with their enums (integers in JSON). Call after
/// kiosa::rt::registerTypes.
void registerTypes(rt::Registry& r);

}  // namespace kiosa::render
