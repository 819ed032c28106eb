#pragma once
// Registration of the joystick's settings records and components (after the engine UI's types).

#include "engine/rt/registry.h"

namespace Zun {

void registerJoystickTypes(kiosa::rt::Registry& r);

}  // namespace Zun
