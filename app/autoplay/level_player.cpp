/*
 * Holds the button down and steers the crosshair by its remaining error: each call compares where
 * it stands now with the target and moves the hand by the difference. The press takes a call of
 * its own, and movement begins with the next. holding_ marks the press as this player's own.
 */
#include "app/autoplay/level_player.h"

#include <optional>

#include "app/autoplay/scene_reader.h"
#include "game/level/map_manager.h"

namespace autoplay {
namespace {

constexpr float kOnTargetPixels = 0.5f;

}  // namespace

void LevelPlayer::frame(bool shown) {
  const map_manager* manager = map_manager::instance();
  const kiosa::SceneObject* sight = shown ? windowNode("LayerGame", "image_sight") : nullptr;
  const std::optional<kiosa::Vec2> target =
      sight && manager && manager->bGameing ? aimTarget(player_) : std::nullopt;
  // target is set only when sight was found, so sight can be dereferenced here.
  const std::optional<kiosa::Vec2> crosshair = target ? screenCentre(*sight) : std::nullopt;
  if (!crosshair) {
    if (holding_) hand_.release();
    holding_ = false;
    return;
  }
  if (!holding_) {
    hand_.press(*crosshair);
    holding_ = true;
    return;
  }
  const kiosa::Vec2 error = *target - *crosshair;
  if (error.length() > kOnTargetPixels) hand_.moveBy(error);
}

}  // namespace autoplay
