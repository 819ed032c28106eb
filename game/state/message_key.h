#pragma once
// The game's event ids.

struct message_key {
  static constexpr const char* stage_select_change = "stage_select_change";
  static constexpr const char* unlock_level_change = "unlock_level_change";
  /// Payload: int wave id.
  static constexpr const char* cur_floor_over = "cur_floor_over";
  static constexpr const char* fail_battle_over = "fail_battle_over";
  /// Payload: transform, bool.
  static constexpr const char* change_floor_update_cannon = "change_floor_update_cannon";
  static constexpr const char* bullet_count_change = "bullet_skin_change";
  static constexpr const char* cannon_skin_change = "cannon_skin_change";
  static constexpr const char* shop_skin_change = "shop_skin_change";
  /// Payload: the selected cell.
  static constexpr const char* shop_select_change = "shop_select_change";
  /// Payload: int step, or none.
  static constexpr const char* guide_change = "guide_change";
  static constexpr const char* trial_id_change = "trial_id_change";
  static constexpr const char* achievement_gain_change = "achievement_gain_change";
  /// Payload: int level, string slot name.
  static constexpr const char* remove_block_change = "remove_block_change";
  /// Payload: int level, bool first time.
  static constexpr const char* merge_block_change = "merge_block_change";
  static constexpr const char* place_block_change = "place_block_change";
};
