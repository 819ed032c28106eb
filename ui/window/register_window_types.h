#pragma once
// Registration of the window module, the window form and bases, the group canvas root, the
// built-in toast and dialog, the mask image and the keyframe animation; after registerNodeTypes.

#include "engine/rt/registry.h"

namespace Zun {

void registerWindowTypes(kiosa::rt::Registry& r);

}  // namespace Zun
