#pragma once
// The game's tuning values: the settings asset "config/config_game" (read only; the defaults
// below stand in while the asset is missing).

#include "kernel/settings/base_scriptable_object.h"

class config_game final : public Zun::BaseScriptableObject<config_game> {
 public:
  float offline_time_reward = 600;
  /// Seconds of unpaused play between two interstitial chances.
  int interval_ad = 40;
  /// Map templates in the random-map bag.
  int floor_count = 8;
  /// Last table level of the endless-level scaling.
  float max_level_xlsx = 50;
  /// Table levels below this id use their own map, later ones a random one.
  int suiji_map_level = 9;
  /// Endless scaling rate per level.
  float rate_max_level = 0.025f;
  /// Bullet launch force.
  int force = 2000;
  /// Gun skins offered.
  int cannon_count = 9;
  /// Crowd walking speed.
  float move_speed = 0.03f;
  /// Gold paid for a rewarded video in the shop.
  float reward_ad_money = 1000;
  /// Reload time.
  float bullet_loading_time = 1;
  /// Crowd formation.
  int ISoftCount = 5;
  float FSoftTime = 2;
  float FPlayerDis = 1;
};
