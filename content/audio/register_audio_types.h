#pragma once
// Registers the sound and music module and its agent. Called after registerConfigTypes.

#include "engine/rt/registry.h"

namespace Zun {

void registerAudioTypes(kiosa::rt::Registry& r);

}  // namespace Zun
