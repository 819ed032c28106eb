#pragma once
// Puts the game's classes in the type registry: the saved objects and the tuning asset (mapped to
// JSON by their fields) and the game scene's nodes. Called after the framework's registration;
// a second call leaves the registry as it is.

#include "engine/rt/registry.h"

void registerGameTypes(kiosa::rt::Registry& r);
/// The merge panel's classes and the start-up component (part of registerGameTypes).
void registerBoardTypes(kiosa::rt::Registry& r);
/// The home window, the achievements and the game's dialogs (part of registerGameTypes).
void registerHomeTypes(kiosa::rt::Registry& r);
/// The skin shop, its cells, the new-item pop-up and the weapon trial's two windows (part of
/// registerGameTypes).
void registerShopTypes(kiosa::rt::Registry& r);
