#pragma once
// Registration of the render components, so templates and scenes can author them.

#include "engine/rt/registry.h"

namespace kiosa::render {

/// Registers "kiosa.MeshFilter" (property "mesh": a primitive or mesh asset name),
/// "kiosa.MeshRenderer" ("color", "texture", "lighting", "blend", "filter", "doubleSided"),
/// "kiosa.Light" ("color", "intensity") and "kiosa.RenderSettings", the SceneRenderSettings
/// component ("fog", "fogColor", "fogMode", "fogDensity", "fogStartDistance", "fogEndDistance",
/// "ambientLight", "skyboxMaterial", "skyColor"), with their enums. Call after
/// kiosa::rt::registerTypes.
void registerTypes(rt::Registry& r);

}  // namespace kiosa::render
