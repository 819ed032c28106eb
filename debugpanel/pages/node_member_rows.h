#pragma once
// The inspector's reading of an object: one row per listed member with its value as text, and
// the value text itself (the optional JSON mapper first, then the engine's JSON, then the value's
// own text form). Reads never recurse through object graphs: references are written as text.

#include <memory>
#include <string>

#include "debugpanel/list/scroll_view.h"
#include "debugpanel/pages/node_tree_view_item_data.h"
#include "engine/rt/class_info.h"

namespace Zun {

/// The text a member's value shows as; empty when there is none (the row is then left out).
std::string MemberValueText(const kiosa::rt::MemberInfo& member, const kiosa::rt::Value& value);

/// Appends a row per member of `obj` with a value text: depth `iDepth`, under `parent`, sibling
/// index the member's position (skipped members counted), marked when the member is not public.
void AppendMemberRows(kiosa::rt::ObjectRef obj, bool includeNonPublic, int iDepth,
                      const std::shared_ptr<NodeTreeViewItemData>& parent, List::ScrollView::DataList::ItemList& list,
                      bool bIsActive);

}  // namespace Zun
