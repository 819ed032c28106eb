#pragma once
// Registration of the prize wheel's classes: its settings, saved record and module with the
// services, its windows once the window classes are registered.

#include "engine/rt/registry.h"

namespace Zun {

void registerWheelTypes(kiosa::rt::Registry& r);
/// BaseNotifyDial and NotifyDialCircle; after registerWindowTypes.
void registerWheelWindowTypes(kiosa::rt::Registry& r);

}  // namespace Zun
