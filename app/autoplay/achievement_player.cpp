/*
 * Plays the achievements window one step at a time, with at most one tap per call, and confirms a
 * claim from the saved progress instead of from the tap. openWindow taps the home button, inWindow
 * then claims a tier or closes the window, and frame reports the claim in a later frame. openings_
 * and nothingToClaim_ limit the work within a visit, so newVisit must run before the first step of
 * each visit.
 */
#include "app/autoplay/achievement_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/scene_reader.h"
#include "app/diagnostics/ui_probe.h"
#include "content/config/achievement_table.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/achievements/template_achievement.h"
#include "game/state/config_anhievement.h"

namespace autoplay {
namespace {

constexpr const char* kWindow = "NotifyAchievement";

/// The shown rows of the open window.
std::vector<template_achievement*> shownRows() {
  std::vector<template_achievement*> rows;
  if (kiosa::SceneObject* root = openWindowRoot(kWindow)) root->getComponentsInChildren(rows);
  return rows;
}

const kiosa::SceneObject* gainButtonOf(const template_achievement& row) {
  const kiosa::ui::Button* button = row.btn_gain.get();
  return button ? &button->gameObject() : nullptr;
}

}  // namespace

void AchievementPlayer::newVisit() {
  openings_ = 0;
  nothingToClaim_ = false;
}

void AchievementPlayer::frame() {
  if (!tapped_) return;
  const int claimed = config_anhievement::instance().getGainCount(tapped_->id);
  // tapped_->tier is the count from before the tap: with 2 tiers claimed the tap stores 2, and the
  // line is said once the count reads 3 or more. Until then tapped_ stays set and the next frame
  // asks again.
  if (claimed <= tapped_->tier) return;
  say_("autoplay level " + std::to_string(levelNumber()) + " claim achievement " + std::to_string(tapped_->id) +
       " tier " + std::to_string(claimed) + " reward " + std::to_string(tapped_->reward));
  tapped_.reset();
}

bool AchievementPlayer::openWindow() {
  if (openings_ >= kOpenLimit || nothingToClaim_ || !windowNode("LayerMain", "img_red_achieve")) return false;
  const std::optional<kiosa::Vec2> at = tapPoint(windowNode("LayerMain", "btn_achieve"));
  if (!at) return false;
  gesture_.tap(*at);
  ++openings_;
  return true;
}

bool AchievementPlayer::inWindow(std::string_view top) {
  if (top != kWindow) return false;
  if (!fullyShown(kWindow)) return true;  // taps do not reach it while it fades in
  const std::vector<template_achievement*> rows = shownRows();
  for (const template_achievement* row : rows) {
    const kiosa::ui::Button* button = row->btn_gain.get();
    if (!row->table || !button || !button->isInteractable()) continue;  // the button reads "Get"
    const std::optional<kiosa::Vec2> at = tapPoint(gainButtonOf(*row));
    if (!at) continue;
    // The count of claimed tiers is also the index of the next reward, so a negative count is
    // raised to 0 before it is used below.
    const int tier = std::max(config_anhievement::instance().getGainCount(row->id), 0);
    gesture_.tap(*at);
    tapped_ = Claim{row->id, tier, static_cast<long long>(row->table->reward[static_cast<size_t>(tier)])};
    return true;
  }
  std::vector<const kiosa::SceneObject*> buttons;
  for (const template_achievement* row : rows) buttons.push_back(gainButtonOf(*row));
  if (const std::optional<kiosa::Vec2> at = pointBeside(kWindow, buttons)) {
    gesture_.tap(*at);
    // Set only when the closing tap was made, and kept until newVisit, so openWindow refuses even
    // if the dot still shows. With no point to tap, the window stays open and the next call tries
    // again.
    nothingToClaim_ = true;
  }
  return true;
}

}  // namespace autoplay
