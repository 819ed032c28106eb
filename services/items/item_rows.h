#pragma once
// Item rows of the table "ModuleItem" and the count rule shared by the item module's parts.

#include <string>

#include "content/config/module_item_table.h"

namespace Zun::Items {

/// The item row, or null (no row, or the table is missing).
const cfg::ModuleItemTable* FindItemRow(const std::string& sItemId);
/// Logs the Warning "zun.ins no item row:" + id.
void WarnNoItemRow(const std::string& sItemId);
/// A count an add or cut may take: finite and above 0.
bool UsableCount(double iCount);

}  // namespace Zun::Items
