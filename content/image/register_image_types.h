#pragma once
// Registers the sprite module. Called after registerConfigTypes.

#include "engine/rt/registry.h"

namespace Zun {

void registerImageTypes(kiosa::rt::Registry& r);

}  // namespace Zun
