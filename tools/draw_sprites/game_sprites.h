#pragma once
// The merge panel's pictures: the twelve blocks (their shape's footprint in 80-pixel cells, the
// level drawn on them), the board, the staging slot, buttons, the lock of a closed area, and the
// frames of the creation and merge effects.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

/// The cell size of the board, in pixels.
constexpr int kCell = 80;

/// The block of a level (1 to 12): one cell for 1-3, two in a row for 4-6, an L of three for
/// 7-9, a 2 x 2 square for 10-12.
SpriteCanvas block(int level);
/// The board: 8 x 7 sunken cells on a rounded tray.
SpriteCanvas board();
/// A staging slot's frame.
SpriteCanvas slot();
/// A rounded button face of that colour.
SpriteCanvas button(int width, int height, Colour colour);
/// The lock over a closed 2 x 2 area.
SpriteCanvas lockedArea();
/// Frame `frame` (0 to 3) of the creation effect: a ring that widens and fades.
SpriteCanvas createEffect(int frame);
/// Frame `frame` (0 to 3) of the merge effect: a star burst that grows and fades.
SpriteCanvas mergeEffect(int frame);
/// A window's rounded panel with a darker inset from y 110 to insetBottom.
SpriteCanvas windowPanel(int width = 560, int height = 620, int insetBottom = 430);

}  // namespace sprites
