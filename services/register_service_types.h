#pragma once
// Registration of the services' classes in the type registry, called at start-up after the
// layers below and by test fixtures.

#include "engine/rt/registry.h"

namespace Zun {

/// The service modules, their interfaces, records and host-callable methods.
void registerServiceTypes(kiosa::rt::Registry& r);
/// The services' scene nodes and windows (the marquees, the offline-income and prize-wheel
/// dialogs); after registerNodeTypes and registerWindowTypes.
void registerServiceWindowTypes(kiosa::rt::Registry& r);

}  // namespace Zun
