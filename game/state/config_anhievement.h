#pragma once
// Achievement progress. Saved under "config_anhievement".

#include "game/state/config_base.h"
#include "game/state/ordered_map.h"

class config_anhievement : public Zun::config_base<config_anhievement> {
 public:
  config_anhievement() : config_base("config_anhievement") { Init(); }

  /// Achievement id -> tiers already claimed; an id without an entry has claimed none.
  ordered_map<int, int> dAnhievementInfo;
  /// 2^(L - 1) for the last block level L first reached by merging.
  int use_grid_max = 1;
  /// Enemies killed.
  int kill_enemy_count = 0;
};
