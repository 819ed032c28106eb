#pragma once
// The wallet's two currency icons, drawn at `size` pixels square.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

/// A gold coin: a dark rim, a warm face with an inner ring and a raised mark, a highlight.
SpriteCanvas goldCoin(int size);
/// A cut diamond: a crown of three facets over a pavilion of two, cool blues, a glint.
SpriteCanvas diamond(int size);

}  // namespace sprites
