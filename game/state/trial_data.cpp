/*
 * Holds one lazily created trial state and decides at each level start whether the level begins at
 * once or the trial window opens first. The action stored by addPlayCount is what that window runs
 * when it hides, and Reset clears it together with the lent gun and the bonuses.
 */
#include "game/state/trial_data.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/player.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/message_key.h"
#include "game/state/skin_ownership.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"

namespace {

constexpr int kTrialGunsRow = 4;
constexpr const char* kTrialWindow = "LayerWeaponTrial";

std::unique_ptr<TrialData>& Slot() {
  static std::unique_ptr<TrialData> slot;
  return slot;
}

}  // namespace

TrialData& TrialData::instance() {
  if (!Slot()) Slot() = std::make_unique<TrialData>();
  return *Slot();
}

void TrialData::ResetInstance() { Slot().reset(); }

void TrialData::addPlayCount(std::function<void()> action) {
  callBack = std::move(action);
  ++cur_play_count;
  if (cur_play_count <= 1) {
    if (callBack) callBack();
    return;
  }
  Zun::zun::window()->ShowWindow(kTrialWindow, kiosa::rt::Value(GetTrialId()));
}

void TrialData::Reset(bool bAll) {
  gunInfo = GunInfo{};
  callBack = nullptr;
  cur_trial_id = 0;
  Zun::zun::events()->Event(message_key::trial_id_change);
  // After a plain start the count is 1 and stays, so the next start makes it 2 and opens the
  // offer. After that offer, 2 goes back to 0 and the pair begins again.
  if (bAll || cur_play_count > 1) cur_play_count = 0;
}

int TrialData::GetTrialId() const {
  const Zun::cfg::Tables& tables = game_tables();
  const Zun::cfg::TrialTable* trialGuns = tables.TbTrial().GetOrDefault(kTrialGunsRow);
  if (!trialGuns) return 0;
  const config_local& local = config_local::instance();
  std::vector<int> candidates;
  for (const auto& row : tables.TbShop().DataList()) {
    const bool listed = std::find(trialGuns->list_value.begin(), trialGuns->list_value.end(), row->id) !=
                        trialGuns->list_value.end();
    // The level bound is inclusive: a row with condition 5 becomes a candidate at unlock_level 5.
    if (listed && !OwnsSkin(local.have_skin_shop_id, row->id) && row->condition <= local.unlock_level)
      candidates.push_back(row->id);
  }
  if (candidates.empty()) return 0;
  // The upper bound is exclusive, so three candidates give an index from 0 to 2; the return above
  // keeps an empty range from being drawn.
  return candidates[kiosa::Player::current().random().range(0, static_cast<int>(candidates.size()))];
}
