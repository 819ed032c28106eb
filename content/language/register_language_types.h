#pragma once
// Registration of the language module and its key table in the type registry.

#include "engine/rt/registry.h"

namespace Zun {

/// Needs the kernel's classes (registerKernelTypes) first.
void registerLanguageTypes(kiosa::rt::Registry& r);

}  // namespace Zun
