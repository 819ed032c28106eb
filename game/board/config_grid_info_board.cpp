// The board model of config_grid_info: areas, bonuses and the level's gun.

#include <algorithm>
#include <string>

#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/trial_data.h"
#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace {

constexpr int kDefaultGunRow = 1;
constexpr float kFastestInterval = 0.06f;
// Half of the largest possible cut is reached at this bonus: 512 / (512 + 512) = 0.5.
constexpr float kIntervalHalving = 512;

/// The shop row of a gun id; row 1, after an Error naming the id, when the id has no row.
std::shared_ptr<const Zun::cfg::ShopTable> ShopRowOf(int id) {
  const auto& rows = game_tables().TbShop().DataMap();
  if (auto it = rows.find(id); it != rows.end()) return it->second;
  Zun::zun::log()->Error("config_grid_info: the gun id " + std::to_string(id) + " has no shop row; row " +
                         std::to_string(kDefaultGunRow) + " is used");
  if (auto it = rows.find(kDefaultGunRow); it != rows.end()) return it->second;
  throw Zun::Exception("config_grid_info: the shop table has no row " + std::to_string(kDefaultGunRow));
}

}  // namespace

board::CellTable& config_grid_info::lKeySmallInfo() {
  // Built on the first call; later calls return the same table by reference, so a caller's write
  // changes the one shared board.
  static board::CellTable cells = board::InitialCells();
  return cells;
}

GunInfo& config_grid_info::gunInfo() {
  static GunInfo info;
  return info;
}

void config_grid_info::ResetBoard() {
  lKeySmallInfo() = board::InitialCells();
  gunInfo() = GunInfo{};
}

void config_grid_info::Init() { gunInfo() = GunInfo{}; }

void config_grid_info::updateKeySmallInfo() {
  board::CellTable& cells = lKeySmallInfo();
  for (int id : unlock_list) {
    const board::Area* area = board::FindArea(id);
    // Only the area's first cell is tested. An area already opened is skipped whole, so a repeated
    // call does not wipe the blocks standing on it.
    if (!area || cells[area->row][area->col] != board::kLocked) continue;
    for (int row = area->row; row < area->row + 2; ++row)
      for (int col = area->col; col < area->col + 2; ++col) cells[row][col] = board::kFree;
  }
}

void config_grid_info::updateGunInfo() {
  GunInfo& info = gunInfo();
  // The loop below adds to the fields, so they must start at zero. This also drops a trial bonus
  // added earlier by initData.
  info = GunInfo{};
  const board::CellTable& cells = lKeySmallInfo();
  for (int row = 0; row < iButtonRow; ++row)
    for (int col = 0; col < iButtonCol; ++col) {
      // Levels above the highest block level come only from damaged saves; they count as the highest.
      const int level = std::min(cells[row][col], iMaxButtonLevel);
      // Each covered cell counts by itself and doubles per level: level 1 adds 1, level 4 adds 1
      // << 3 = 8. The test keeps free and locked cells out and the shift count from going
      // negative.
      if (level > 0) board::BonusOfColumn(info, col) += 1 << (level - 1);
    }
}

void config_grid_info::initData() {
  const TrialData& trial = TrialData::instance();
  // A running trial's gun takes precedence over the chosen skin.
  const int key = trial.cur_trial_id > 0 ? trial.cur_trial_id : config_local::instance().cur_cannon_skin;
  shopTable = ShopRowOf(key);
  updateGunInfo();
  // Must follow updateGunInfo, which resets the totals.
  gunInfo() += trial.gunInfo;
  const float s = static_cast<float>(gunInfo().shot_interval);
  // With a row interval of 0.9 and a bonus of 512 the result is 0.9 - 0.5 = 0.4. A bonus of 0
  // changes nothing, and large bonuses stop at 0.06.
  _shotInterval = std::max(shopTable->shot_interval - s / (s + kIntervalHalving), kFastestInterval);
}

// Before initData has picked a row, only the bonus counts.
int config_grid_info::fowerValue() const { return (shopTable ? shopTable->hurt : 0) + gunInfo().power; }

int config_grid_info::bulletCount() const {
  return (shopTable ? shopTable->bullet_count_max : 0) + gunInfo().bullet_count;
}
