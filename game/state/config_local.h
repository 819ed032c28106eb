#pragma once
// The player's progress: levels, purchases, the equipped skin and the tutorial step. Saved under
// "config_local".

#include <string>

#include "game/state/config_base.h"

class config_local : public Zun::config_base<config_local> {
 public:
  config_local() : config_base("config_local") { Init(); }

  /// Table level (row id of the level table) being played or last started.
  int cur_level = 1;
  /// Endless level number; 0 while the player is inside the table levels.
  int iMaxLevel = 0;
  /// Highest level reached: the next level to start.
  int unlock_level = 1;
  /// Blocks bought with gold (sets the block price).
  int buy_count_block = 0;
  /// Equipped gun skin (row id of the shop table).
  int cur_cannon_skin = 1;
  /// Owned skins, each id followed by a comma.
  std::string have_skin_shop_id = "1,";
  /// Tutorial step, 0 to 5.
  int guide = 0;
  /// The first home-screen visit has not happened yet.
  bool bFirst_entry = true;
};
