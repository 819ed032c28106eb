#pragma once
// The real thing a pooled wrapper stands for: an engine object (an asset, a scene object), held
// by handle, so a target destroyed elsewhere reads as dead instead of dangling. A pool finds its
// records by the target's id, which stays the same after the object dies.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace Zun {

using ObjectTarget = kiosa::Handle<kiosa::Object>;

/// The full class name of a live target, "" for a dead or empty one.
std::string TargetTypeName(const ObjectTarget& target);
/// A scene object's name, another live object's "#" and instance id, "null" for none.
std::string TargetText(const ObjectTarget& target);

struct ObjectIdHash {
  std::size_t operator()(const kiosa::ObjectId& id) const {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(id.generation) << 32) | id.index);
  }
};

}  // namespace Zun
