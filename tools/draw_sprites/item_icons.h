#pragma once
// The item module's icons, drawn at `size` pixels square.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

/// A brass key: a ring bow with a hole, a shaft and two bits.
SpriteCanvas key(int size);
/// A round red gem: an outlined octagon with a lighter table and a glint.
SpriteCanvas gem(int size);
/// The remove-ads item: "AD" blocks behind a red ring with a bar across.
SpriteCanvas noAds(int size);
/// A five-pointed gold star with a dark outline.
SpriteCanvas star(int size);

}  // namespace sprites
