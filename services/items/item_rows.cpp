/*
 * Looks an item up in the loaded configuration; a missing config module, table or row, or an empty
 * id, ends in the same null, so callers test one pointer.
 */
#include "services/items/item_rows.h"

#include <cmath>

#include "content/config/i_config_common.h"
#include "content/config/table_classes.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"

namespace Zun::Items {

const cfg::ModuleItemTable* FindItemRow(const std::string& sItemId) {
  IConfigCommon* config = FindLiveModule<IConfigCommon>();
  if (!config || sItemId.empty()) return nullptr;
  cfg::Tables* tables = config->dData();
  if (!tables) return nullptr;
  // The cast gives null both for a missing table and for one of another class.
  const auto* table = dynamic_cast<const cfg::TbModuleItem*>(tables->Find("ModuleItem"));
  return table ? table->GetOrDefault(sItemId) : nullptr;
}

void WarnNoItemRow(const std::string& sItemId) { zun::log()->Warning("zun.ins no item row:" + sItemId); }

// Infinity would pass the comparison alone, so finiteness is tested first.
bool UsableCount(double iCount) { return std::isfinite(iCount) && iCount > 0; }

}  // namespace Zun::Items
