#pragma once
// Registers the level world's classes (and the 3D text they show) in the type registry.

#include "engine/rt/registry.h"

void registerLevelTypes(kiosa::rt::Registry& r);
/// The level window and the settlement pop-ups (part of registerLevelTypes).
void registerLevelWindowTypes(kiosa::rt::Registry& r);
