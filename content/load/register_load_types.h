#pragma once
// Registration of the load module and its helper component in the type registry; called at
// start-up after the kernel's registrations, and by test fixtures.

#include "engine/rt/registry.h"

namespace Zun {

/// "Zun.ILoadCommon", "Zun.LoadCommon" (priority 5) and "Zun.LoadCommon.ResourceAgentHelper".
void registerLoadTypes(kiosa::rt::Registry& r);

}  // namespace Zun
