#pragma once
// The prize wheel's pictures: a white disc (tinted and partly filled into sectors, the rim and
// the hub) and the pointer that stands over the wheel's top.

#include "tools/draw_sprites/sprite_canvas.h"

namespace sprites {

SpriteCanvas wheelDisc(int size);
/// A red pointer aiming down, with a white edge.
SpriteCanvas wheelPointer();

}  // namespace sprites
