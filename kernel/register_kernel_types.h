#pragma once
// Registration of the kernel's classes in the type registry, called once at start-up after the
// engine's own (kiosa::rt::registerTypes) and by test fixtures.

#include "engine/rt/registry.h"

namespace Zun {

/// The manager, the module base, the logging and event modules, the service interfaces that
/// need only kernel types, and the static accessor "Zun.zun" with the kernel's module accessors.
void registerKernelTypes(kiosa::rt::Registry& r);

}  // namespace Zun
