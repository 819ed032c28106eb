#pragma once
// Registration of the configuration classes in the type registry: the row classes and their
// members (the table files' columns, in file-column order), and the configuration module.

#include "engine/rt/registry.h"

namespace Zun {

/// Needs the kernel's classes (registerKernelTypes) first.
void registerConfigTypes(kiosa::rt::Registry& r);
/// The row classes alone, for fixtures that stand in their own configuration module.
void registerConfigRowTypes(kiosa::rt::Registry& r);

}  // namespace Zun
