#pragma once
// The skin shop's and the weapon trial's pictures: the nine guns (side views in the colours of
// their preview models), the nine skins of the second set on round badges, the locked cell, the
// cell and its selection frame, the preview's stage, the backdrop, the toggle, the buttons' icons,
// the offer panels and the three bonus icons.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

/// Gun `skin` (1 to 9) seen from the side, pointing right, on a 180 x 180 canvas.
SpriteCanvas shopGun(int skin);
/// Skin `skin` (1 to 9) of the second set: the gun in gold on a round badge.
SpriteCanvas shopSkin(int skin);
/// A locked cell: a padlock on a dark tile.
SpriteCanvas shopLocked();
SpriteCanvas shopCell();
SpriteCanvas shopCellSelect();
/// The lit disc the preview turns on.
SpriteCanvas shopStage();
/// The shop's full-screen backdrop (stretched): a vertical gradient.
SpriteCanvas shopBackdrop();
SpriteCanvas backIcon();
SpriteCanvas toggleBack();
SpriteCanvas toggleKnob();
/// A play triangle on a film frame.
SpriteCanvas videoIcon();
/// A rounded offer panel of that size.
SpriteCanvas offerPanel(int width, int height);
/// 100 x 100: a lightning fist (power), a bullet (bullets), a stopwatch (fire rate).
SpriteCanvas powerBonusIcon();
SpriteCanvas ammoBonusIcon();
SpriteCanvas speedBonusIcon();

}  // namespace sprites
