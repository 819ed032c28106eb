#pragma once
// Registers the debug panel's classes: the scroll list, its extensions and row components.
// Called after the node and window layers' registration.

#include "engine/rt/registry.h"
#include "kernel/base/build_config.h"

namespace Zun {

/// `withJsonMapper`: also the JSON mapper the node pages look up by name ("LitJson.JsonMapper");
/// only a debug build has it, and without it the node pages' detail buttons only toast.
void registerDebugPanelTypes(kiosa::rt::Registry& r, bool withJsonMapper = kDebugBuild);

}  // namespace Zun
