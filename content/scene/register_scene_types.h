#pragma once
// Registration of the scene module in the type registry, and of the engine's scene handle as a
// class so that scene handles box as event payloads; called after registerLoadTypes.

#include "engine/rt/registry.h"

namespace Zun {

/// "Zun.ISceneCommon", "Zun.SceneCommon" (priority 4) and, unless the engine registered it,
/// "kiosa.SceneHandle".
void registerSceneTypes(kiosa::rt::Registry& r);

}  // namespace Zun
