/*
 * Paints the wheel's white disc and its layered pointer, whose red triangle sits inside a larger
 * white one to leave an edge.
 */
#include "tools/draw_sprites/wheel_sprites.h"

namespace sprites {

SpriteCanvas wheelDisc(int size) {
  SpriteCanvas c(size);
  const double r = size / 2.0;
  // Half a pixel is left free for a smooth rim.
  c.paint(disk({r, r}, r - 0.5), flat({1, 1, 1}));
  return c;
}

SpriteCanvas wheelPointer() {
  SpriteCanvas c(64, 80);
  c.paint(polygon({{4, 6}, {60, 6}, {32, 78}}), flat({1, 1, 1}));
  c.paint(polygon({{11, 11}, {53, 11}, {32, 66}}), vertical({0.98, 0.30, 0.25}, {0.75, 0.08, 0.10}, 11, 66));
  c.paint(disk({32, 22}, 6), flat({1, 0.9, 0.5}));
  return c;
}

}  // namespace sprites
