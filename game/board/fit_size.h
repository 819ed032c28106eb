#pragma once
// Fitting a sprite into a square box without enlarging it.

#include "engine/core/math.h"

namespace board {

/// The size of `size` shrunk (never grown) to fit a `box` x `box` square, keeping its aspect.
inline kiosa::Vec2 FitSize(kiosa::Vec2 size, float box) {
  const float sx = size.x > box ? box / size.x : 1.0f;
  const float sy = size.y > box ? box / size.y : 1.0f;
  const float s = sx < sy ? sx : sy;
  return {size.x * s, size.y * s};
}

}  // namespace board
