#pragma once
// The services' node classes for screen templates: the money bars, the remove-ads button and
// the main screen's service corner. Called after the node layer's registration (their base).

#include "engine/rt/registry.h"

namespace Zun {

void registerWidgetTypes(kiosa::rt::Registry& r);

}  // namespace Zun
