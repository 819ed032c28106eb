#pragma once
// The level window's and the settlement windows' pictures: the crosshair, the ammo bar's frame and
// fill, the restart and settings icons, the reload hint's plate, the bullet icon beside the ammo
// count, and the ribbons and the coin burst of the win and loss pop-ups.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

/// The crosshair: a 74 x 74 ring with four ticks and a centre dot (its half size is 37).
SpriteCanvas crosshair();
/// The ammo bar's frame, and the fill drawn inside it (filled from the left by the HUD).
SpriteCanvas ammoBarFrame();
SpriteCanvas ammoBarFill();
/// A bullet standing upright.
SpriteCanvas bulletIcon();
/// A circular arrow (restart) and a cog (settings), white on clear.
SpriteCanvas restartIcon();
SpriteCanvas cogIcon();
/// A dark translucent plate under the reload hint.
SpriteCanvas hintPlate();
/// A ribbon banner of that colour for a pop-up's title.
SpriteCanvas ribbon(Colour colour);
/// Rays behind the win pop-up's coin.
SpriteCanvas rays();

}  // namespace sprites
