/*
 * Renders the game's saved and on-screen state as text lines, read afresh on each call. The saved
 * objects, board, gun and achievements come from the config classes, the red dot from the home
 * window, and the staging slots from the merge panel or, without one, from the saved list. A
 * window, block or table row that is absent shows as "-" or "off".
 */
#include "app/diagnostics/game_state_topics.h"

#include "game/board/board_layout.h"
#include "game/board/node_merge.h"
#include "game/board/prefab_block.h"
#include "game/home/my_layer_main.h"
#include "content/config/achievement_table.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"

std::vector<std::string> configLocalState() { return {config_local::instance().SaveText()}; }
std::vector<std::string> configGridInfoState() { return {config_grid_info::instance().SaveText()}; }
std::vector<std::string> configAnhievementState() { return {config_anhievement::instance().SaveText()}; }

// The cells come from config_grid_info and not from the panel, so the topic works while no board
// is open.
std::vector<std::string> boardState() {
  std::vector<std::string> rows;
  for (int row = 0; row < board::kRows; ++row)
    rows.push_back("row " + std::to_string(row) + ": " + board::RowText(config_grid_info::lKeySmallInfo(), row));
  return rows;
}

std::vector<std::string> gunState() {
  const GunInfo& gun = config_grid_info::gunInfo();
  return {"power " + std::to_string(gun.power) + " bullet_count " + std::to_string(gun.bullet_count) +
          " shot_interval " + std::to_string(gun.shot_interval) + " income " + std::to_string(gun.income)};
}

// An open panel is the only source while it exists: a slot that is empty there prints "-" even if
// the saved list still has an entry for it.
std::vector<std::string> slotsState() {
  static constexpr const char* kSlots[] = {"image_create", "image_create1", "image_create2"};
  node_merge* panel = node_merge::instance();
  const auto& saved = config_grid_info::instance().block_list_create;
  std::string line;
  for (const char* name : kSlots) {
    std::string level = "-";
    if (panel) {
      // Inactive blocks are passed over. The loop does not stop at a match, so with several active
      // blocks the last child's id is printed.
      if (kiosa::ui::RectTransform* slot = panel->SlotNamed(name))
        for (const auto& child : slot->gameObject().children())
          if (const auto* block = child->getComponent<prefab_block>(); block && child->activeSelf())
            level = std::to_string(block->id);
    } else if (auto it = saved.find(name); it != saved.end()) {
      level = std::to_string(it->second);
    }
    // The space goes in front of every entry but the first, which leaves none at the end of the
    // line.
    line += (line.empty() ? "" : " ") + std::string(name) + "=" + level;
  }
  return {line};
}

std::vector<std::string> achievementsState() {
  const config_anhievement& progress = config_anhievement::instance();
  std::string line;
  for (int id = config_anhievement::kFirstId; id <= config_anhievement::kLastId; ++id) {
    // A null row affects only the tier count. Two claims out of four tiers for id 1 print "1:2/4",
    // and an unusable row with no claims prints "1:0/-".
    const Zun::cfg::AchievementTable* row = config_anhievement::UsableRow(id);
    const std::string tiers = row ? std::to_string(row->condition.size()) : "-";
    line += (line.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(progress.getGainCount(id)) + "/" + tiers;
  }
  return {line};
}

std::vector<std::string> redDotState() {
  Zun::IWindowCommon* window = Zun::zun::window();
  Zun::IWindowForm* form = window ? window->GetShowWindow("LayerMain") : nullptr;
  const auto* home = form ? dynamic_cast<const MyLayerMain*>(form->Logic()) : nullptr;
  const kiosa::SceneObject* dot = home ? home->img_red_achieve.get() : nullptr;
  // A dot that is switched on under a hidden parent also reads as off, because the whole hierarchy
  // is considered.
  return {dot && dot->activeInHierarchy() ? "on" : "off"};
}
