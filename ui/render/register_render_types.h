#pragma once
// Registration of the frame animation and the level renders (after the node types).

#include "engine/rt/registry.h"

namespace Zun {

void registerRenderTypes(kiosa::rt::Registry& r);

}  // namespace Zun
