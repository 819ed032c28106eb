#pragma once
// The home window's and its dialogs' pictures: the round side button, the shop and achievement
// icons, the red dot, the tutorial hand, the glow behind the gun showcase, the achievement icons,
// a row panel, a close button and the sky textures of the backdrops.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

SpriteCanvas roundButton();
SpriteCanvas shopIcon();
SpriteCanvas achievementButtonIcon();
SpriteCanvas redDot();
/// A pointing hand, the finger tip at the top-left quarter.
SpriteCanvas hand();
SpriteCanvas gunGlow();
/// The icon of achievement 1 to 5: a level flag, a gun, a merged block, a coin stack, a target.
SpriteCanvas achievementIcon(int id);
SpriteCanvas rowPanel();
SpriteCanvas closeButton();
/// Backdrop sky `index` (0 to 2): a vertical gradient with soft bands of cloud.
SpriteCanvas sky(int index);

}  // namespace sprites
