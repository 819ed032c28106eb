/*
 * Reads a sprite's stored alpha by pixel, treating it as opaque when the data is absent or shorter
 * than width times height.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace kiosa::ui {

float Sprite::alphaAt(Vec2 pixel) const {
  const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  if (!readable() || w <= 0 || h <= 0 || alpha.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return 1;
  // Points outside read the nearest edge pixel: x = -3 gives column 0.
  const int x = std::clamp(static_cast<int>(std::floor(pixel.x)), 0, w - 1);
  const int y = std::clamp(static_cast<int>(std::floor(pixel.y)), 0, h - 1);
  return static_cast<float>(alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]) / 255.0f;
}

}  // namespace kiosa::ui
