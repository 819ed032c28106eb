#pragma once
// Registration of the template module's classes; after the load and configuration types.

#include "engine/rt/registry.h"

namespace Zun {

void registerPrefabTypes(kiosa::rt::Registry& r);

}  // namespace Zun
