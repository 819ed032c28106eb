/*
 * Pays out a won level in two steps: showing the pop-up only displays the reward, and payout()
 * later grants it. Both use Reward(), which looks up the row by cur_level, so payout() has to read
 * it before moving cur_level on. Progress is saved first, then the gold is credited, and the
 * credit's callback hides the pop-up, which goes home and announces the level change.
 */
#include "game/level/my_layer_settle_win.h"

#include <algorithm>
#include <string>

#include "content/config/level_table.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/message_key.h"
#include "game/state/mobclick_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"

namespace {

// Board areas opened by reaching a level: (level, area), the higher level first.
constexpr struct {
  int level;
  int area;
} kLevelAreas[] = {{20, 1}, {10, 8}};

/// The row of the level being played; nullptr, after an Error, when the table lacks it.
const Zun::cfg::LevelTable* CurrentRow() {
  const int level = config_local::instance().cur_level;
  const auto& rows = game_tables().TbLevel().DataMap();
  const auto row = rows.find(level);
  if (row != rows.end()) return row->second.get();
  Zun::zun::log()->Error("settlement: no tblevel row for level " + std::to_string(level));
  return nullptr;
}

}  // namespace

// A missing row counts as 0, so the income alone is still paid.
double MyLayerSettleWin::Reward() {
  const Zun::cfg::LevelTable* row = CurrentRow();
  return (row ? row->reward : 0) + config_grid_info::instance().income();
}

void MyLayerSettleWin::OnShow(const Zun::Payload& userData) {
  MyLayerSettle::OnShow(userData);
  bPaid_ = false;
  if (kiosa::ui::Text* money = txt_money.get()) money->setText(Zun::TMath::FormatCurrency(Reward(), true, 0));
  report(mobclick_key::LevelPass);
}

void MyLayerSettleWin::payout() {
  bShowInverval = false;
  // One payout per showing: a second tap while the gold flies in pays nothing.
  if (bPaid_) return;
  bPaid_ = true;
  const double reward = Reward();
  config_local& local = config_local::instance();
  // A positive iMaxLevel counts as the level played in place of cur_level. With iMaxLevel 0,
  // cur_level 9 and unlock_level 9, both levels become 10.
  const int played = local.iMaxLevel > 0 ? local.iMaxLevel : local.cur_level;
  local.unlock_level = std::max(local.unlock_level, played + 1);
  local.cur_level = played + 1;
  config_grid_info& grid = config_grid_info::instance();
  for (const auto& [level, area] : kLevelAreas) {
    // Both thresholds are tested at each payout and an area already listed is skipped, so none is
    // added twice. Raising unlock_level from 9 to 10 adds area 8 but not area 1.
    if (local.unlock_level < level || std::find(grid.unlock_list.begin(), grid.unlock_list.end(), area) != grid.unlock_list.end())
      continue;
    grid.unlock_list.push_back(area);
    grid.Save();
    grid.updateKeySmallInfo();
  }
  local.Save();
  // The handle lets the landing callback do nothing if the pop-up is gone by then.
  kiosa::Handle<MyLayerSettleWin> self(this);
  Zun::zun::pay()->AddGold(
      reward,
      [self] {
        if (self) self->Hide();
      },
      true);
}

void MyLayerSettleWin::OnHide(const Zun::Payload& userData) {
  MyLayerSettle::OnHide(userData);
  bShowInverval = false;
  goHome();
  if (Zun::IEventCommon* events = Zun::zun::events()) events->Event(message_key::unlock_level_change);
}
