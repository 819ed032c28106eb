#pragma once
// Achievement progress. Saved under "config_anhievement". Achievements 1 to 5 each climb a list
// of tiers (the thresholds and gold rewards of their row of the achievement table); the tiers
// claimed are counted here, the values they measure are read live from the player's progress.

#include <string>

#include "game/state/config_base.h"
#include "game/state/ordered_map.h"

namespace Zun::cfg {
class AchievementTable;
}

class config_anhievement : public Zun::config_base<config_anhievement> {
 public:
  /// The achievements the home screen and the achievements window show.
  static constexpr int kFirstId = 1;
  static constexpr int kLastId = 5;

  config_anhievement() : config_base("config_anhievement") { Init(); }

  /// Achievement id -> tiers already claimed; an id without an entry has claimed none.
  ordered_map<int, int> dAnhievementInfo;
  /// 2^(L - 1) for the last block level L first reached by merging.
  int use_grid_max = 1;
  /// Enemies killed.
  int kill_enemy_count = 0;

  /// Tiers claimed (0 without an entry).
  int getGainCount(int id) const;
  /// Every tier is claimed. A row without thresholds, with fewer rewards than thresholds, or
  /// missing from the table counts as finished: it has no tier that could be paid.
  bool IsMaxLevel(int id) const;
  /// The next tier's threshold is reached (never when finished).
  bool IsGainReward(int id) const;
  /// Any of the achievements 1 to 5 has a tier to claim (the home window's red dot).
  bool IsGainReward() const;
  /// The measured value in decimal; "0" when finished.
  std::string IsCurValue(int id) const;
  /// The next tier's threshold (the last one once all are claimed) as money text.
  std::string getInfoValue(int id) const;

  /// What the achievement measures: 1 the next level, 2 the skins owned beyond the first, 3 the
  /// merge record, 4 the gold, 5 (and any id above) the enemies killed.
  static double MeasuredValue(int id);
  /// The row of the achievement when it is usable (thresholds present, a reward for each).
  static const Zun::cfg::AchievementTable* UsableRow(int id);
};
