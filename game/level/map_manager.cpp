/*
 * Keeps the shared level manager registered while its node lives, and gives the home screen and
 * the level their random picks, board edits and block price. Board edits change the shared cell
 * table first and the saved block list only after that succeeds, so a refused edit leaves the save
 * untouched.
 */
#include "game/level/map_manager.h"

#include "game/level/shuffle_bag.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"

namespace {
constexpr double kFirstBlockPrice = 100;
constexpr double kBlockPriceStep = 10;
}  // namespace

void map_manager::ZunAwake() {
  Instance() = kiosa::Handle<map_manager>(this);
  if (kiosa::Camera* main = kiosa::Camera::main()) cam = kiosa::Handle<kiosa::Camera>(main);
}

void map_manager::ZunOnDestroy() {
  // A newer manager may already have registered itself; only the current one clears the handle.
  if (Instance().get() == this) Instance() = {};
}

int map_manager::GetMap_id() { return DrawFromBag(list_map_index, 1, config_game::instance().floor_count, "map"); }

int map_manager::GetIndexRoleMat() {
  // The last colour is the dead body's, so five colours give indices 0 to 3.
  return DrawFromBag(list_role_index, 0, static_cast<int>(List_role_mat.size()) - 1, "crowd colour");
}

int map_manager::GetIndexSkybox() {
  return DrawFromBag(list_skybox_index, 0, static_cast<int>(List_cube_color.size()), "backdrop");
}

merge_info map_manager::placeBlock(const kiosa::Vec3& cur_pos, const board::Shape& cur_list_pos, int) const {
  return board::TestPlacement(config_grid_info::lKeySmallInfo(), start_pos, cur_pos, cur_list_pos);
}

bool map_manager::updateBlockInfo(const kiosa::Vec3& cur_pos, const board::Shape& cur_list_pos, int curId) {
  if (!board::WriteShape(config_grid_info::lKeySmallInfo(), start_pos, cur_pos, cur_list_pos, curId)) return false;
  if (bSaveBlockInfo) {
    config_grid_info& grid = config_grid_info::instance();
    // Keyed by position, so a second block at the same place replaces the first entry.
    grid.block_info[board::PositionKey(cur_pos)] = curId;
    grid.Save();
  }
  return true;
}

bool map_manager::removeBlockInfo(const kiosa::Vec3& cur_pos, const board::Shape& cur_list_pos, int curId) {
  if (!board::ClearShape(config_grid_info::lKeySmallInfo(), start_pos, cur_pos, cur_list_pos, curId)) return false;
  config_grid_info& grid = config_grid_info::instance();
  // Saves only when an entry was really removed. Unlike writing, this does not look at
  // bSaveBlockInfo.
  if (grid.block_info.erase(board::PositionKey(cur_pos)) > 0) grid.Save();
  return true;
}

double map_manager::GetBuyBlockCost() const {
  // With three blocks bought the next costs 100 + 10 x 3 = 130.
  return kFirstBlockPrice + kBlockPriceStep * config_local::instance().buy_count_block;
}

void map_manager::BuyBlockCostSucess() {
  config_local& local = config_local::instance();
  local.buy_count_block += 1;
  local.Save();
}
