/*
 * String constants handed to the analytics service as event ids. The shop sends Shop with the row
 * id bought; the weapon trial sends trial_click before it asks for payment and trial_sucess once
 * the gold is taken.
 */
#pragma once
// The game's analytics event ids.

struct mobclick_key {
  static constexpr const char* Offline = "Offline";
  static constexpr const char* GameStart = "GameStart";
  static constexpr const char* LevelStart = "LevelStart";
  static constexpr const char* LevelPass = "LevelPass";
  static constexpr const char* LevelFail = "LevelFail";
  static constexpr const char* Settle_Reward = "Settle_Reward";
  static constexpr const char* GameTime = "GameTime";
  static constexpr const char* Shop = "Shop";
  /// With the achievement id appended: a tier claimed.
  static constexpr const char* achievement_openTarget = "achievement_openTarget";
  static constexpr const char* trial_click = "trial_click";
  static constexpr const char* trial_sucess = "trial_sucess";
};
