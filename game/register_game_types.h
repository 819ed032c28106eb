#pragma once
// Puts the game's classes in the type registry: the saved objects and the tuning asset (mapped to
// JSON by their fields) and the game scene's nodes. Called after the framework's registration;
// a second call leaves the registry as it is.

#include "engine/rt/registry.h"

void registerGameTypes(kiosa::rt::Registry& r);
