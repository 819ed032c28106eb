// map_manager::create_level: the choice of the level's map and its show.

#include <string>

#include "content/prefab/i_prefab_common.h"
#include "game/level/map_manager.h"
#include "game/state/config_game.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace {

constexpr const char* kMapPrefix = "prefab_map";

}  // namespace

// On either failure it logs and returns false before levelTable is assigned, so the row of the
// level shown earlier stays in place.
bool map_manager::create_level(bool newLevel) {
  const config_local& local = config_local::instance();
  const Zun::cfg::Tables& tables = game_tables();
  const auto& rows = tables.TbLevel().DataMap();
  const auto row = rows.find(local.cur_level);
  if (row == rows.end()) {
    Zun::zun::log()->Error("level: no tblevel row for level " + std::to_string(local.cur_level));
    return false;
  }
  // In endless play, or from the row id suiji_map_level onwards, GetMap_id picks the map;
  // otherwise the row names it. With iMaxLevel 0, id 4 and suiji_map_level 10, the row's own
  // map_id is used.
  const bool drawn = local.iMaxLevel != 0 || row->second->id >= config_game::instance().suiji_map_level;
  const std::string mapId = drawn ? std::to_string(GetMap_id()) : row->second->map_id;
  const std::string prefabId = kMapPrefix + mapId;
  if (!tables.TbPrefab().GetOrDefault(prefabId)) {
    Zun::zun::log()->Error("level: the map template \"" + prefabId + "\" of level " + std::to_string(local.cur_level) +
                           " is not in tbprefab");
    return false;
  }
  // Assigned before the show, so code that runs during ShowPrefab already finds the new row.
  levelTable = row->second;
  Zun::zun::prefab()->ShowPrefab(prefabId, &gameObject(), newLevel);
  return true;
}
