#pragma once
// One glyph of laid-out text: a pixel-aligned copy of an atlas region.

#include "engine/raster/texture.h"

namespace kiosa::raster {

struct GlyphQuad {
  const Texture* atlas = nullptr;  // white texels whose alpha is the glyph's coverage
  int x = 0, y = 0;                // destination top-left, pixels
  int sourceX = 0, sourceY = 0;    // atlas top-left, texels
  int width = 0, height = 0;
};

}  // namespace kiosa::raster
