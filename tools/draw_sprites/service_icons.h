#pragma once
// The round buttons of the main screen's service corner, drawn at `size` pixels square: a
// coloured disc with a white symbol.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

/// A speaker with sound waves, or (off) with a cross.
SpriteCanvas soundIcon(int size, bool on);
/// A phone with shake marks, or (off) with a cross.
SpriteCanvas vibrateIcon(int size, bool on);
/// A gear.
SpriteCanvas settingsIcon(int size);
/// A screen with a play mark, struck through: no more ads.
SpriteCanvas removeAdsIcon(int size);

}  // namespace sprites
