#pragma once
// An object's members as an inspector lists them: the properties, then the fields, of its class
// and its bases (nearest class first), static ones included, each name once (the nearest wins).

#include <vector>

#include "engine/rt/class_info.h"

namespace kiosa::rt {

/// Public members, and with `includeNonPublic` the others too.
std::vector<const MemberInfo*> membersOf(const ClassInfo& cls, bool includeNonPublic);

}  // namespace kiosa::rt
