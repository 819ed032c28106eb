/*
 * Builds a flat member list by running one collecting pass per kind of member over the base chain;
 * the pointers refer to the class's own entries, not to copies.
 */
#include "engine/rt/member_list.h"

#include <algorithm>

namespace kiosa::rt {

std::vector<const MemberInfo*> membersOf(const ClassInfo& cls, bool includeNonPublic) {
  std::vector<const MemberInfo*> out;
  auto collect = [&](std::span<const MemberInfo> (ClassInfo::*members)() const) {
    for (const ClassInfo* c = &cls; c; c = c->base())
      for (const MemberInfo& m : (c->*members)()) {
        // Filtered before the name check, so a skipped non-public member does not hide a public
        // one of a base.
        if (!includeNonPublic && m.visibility() != Visibility::Public) continue;
        const bool seen = std::any_of(out.begin(), out.end(), [&](const MemberInfo* o) { return o->name() == m.name(); });
        if (!seen) out.push_back(&m);
      }
  };
  collect(&ClassInfo::properties);
  collect(&ClassInfo::fields);
  return out;
}

}  // namespace kiosa::rt
