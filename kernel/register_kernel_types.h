#pragma once
// Registration of the kernel's classes in the type registry, called once at start-up after the
// engine's own (kiosa::rt::registerTypes) and by test fixtures.

#include "engine/rt/registry.h"

namespace Zun {

/// The manager, the module base, the logging and event modules and the service interfaces.
void registerKernelTypes(kiosa::rt::Registry& r);

/// The monetisation and debug-panel module classes as far as the kernel names them. The services
/// and the debug panel register their complete classes in place of these.
void registerServiceShellTypes(kiosa::rt::Registry& r);

}  // namespace Zun
