// The achievement operations of config_anhievement.

#include <algorithm>
#include <charconv>

#include "content/config/achievement_table.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_math.h"
#include "services/pay/i_pay_common.h"

namespace {

// The values are the achievement ids that MeasuredValue() switches on; its default branch serves
// kKills and any id not listed.
enum Measure { kLevel = 1, kSkins = 2, kMerge = 3, kGold = 4, kKills = 5 };

/// The owned list split at commas, minus one: its trailing comma leaves an empty last item.
int OwnedSkinsBeyondFirst(const std::string& owned) { return static_cast<int>(std::count(owned.begin(), owned.end(), ',')); }

double Gold() {
  Zun::IPayCommon* pay = Zun::zun::pay();
  return pay ? pay->GetGold() : 0;
}

// Gives the shortest text that reads back as the same double, such as "0.5"; 32 characters are
// enough for any value.
std::string NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

// A row returned from here has at least one condition and a reward for each, so callers may index
// condition by tier and call back() on it.
const Zun::cfg::AchievementTable* config_anhievement::UsableRow(int id) {
  const Zun::cfg::AchievementTable* row = game_tables().TbAchievement().GetOrDefault(id);
  if (!row || row->condition.empty() || row->reward.size() < row->condition.size()) return nullptr;
  return row;
}

double config_anhievement::MeasuredValue(int id) {
  switch (id) {
    case kLevel: return config_local::instance().unlock_level;
    case kSkins: return OwnedSkinsBeyondFirst(config_local::instance().have_skin_shop_id);
    case kMerge: return instance().use_grid_max;
    case kGold: return Gold();
    default: return instance().kill_enemy_count;
  }
}

int config_anhievement::getGainCount(int id) const {
  auto it = dAnhievementInfo.find(id);
  return it == dAnhievementInfo.end() ? 0 : it->second;
}

// The stored count is also the index of the next tier: with three conditions, 2 still points at
// the last one and 3 means finished. An unusable row counts as finished, which keeps callers off
// it.
bool config_anhievement::IsMaxLevel(int id) const {
  const Zun::cfg::AchievementTable* row = UsableRow(id);
  if (!row) return true;
  auto it = dAnhievementInfo.find(id);
  return it != dAnhievementInfo.end() && it->second >= static_cast<int>(row->condition.size());
}

bool config_anhievement::IsGainReward(int id) const {
  if (IsMaxLevel(id)) return false;
  const int tier = std::max(getGainCount(id), 0);
  // IsMaxLevel() was false, so the row is not null and the tier is in range; a negative count was
  // raised to 0.
  return MeasuredValue(id) >= UsableRow(id)->condition[static_cast<size_t>(tier)];
}

bool config_anhievement::IsGainReward() const {
  for (int id = kFirstId; id <= kLastId; ++id)
    if (IsGainReward(id)) return true;
  return false;
}

std::string config_anhievement::IsCurValue(int id) const {
  if (IsMaxLevel(id)) return "0";
  return NumberText(MeasuredValue(id));
}

std::string config_anhievement::getInfoValue(int id) const {
  const Zun::cfg::AchievementTable* row = UsableRow(id);
  if (!row) return "";
  const size_t tier = static_cast<size_t>(std::max(getGainCount(id), 0));
  // Once every tier is done the last threshold stays on show: conditions 10, 50, 100 with a count
  // of 3 give 100.
  const double threshold = tier < row->condition.size() ? row->condition[tier] : row->condition.back();
  return Zun::TMath::FormatCurrency(threshold, true, 0);
}
