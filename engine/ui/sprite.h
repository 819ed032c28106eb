#pragma once
// A sprite: a region of a texture with nine-slice borders and a pivot. The resources layer
// fills these; images share them by pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kiosa::ui {

struct Sprite {
  std::string name;
  std::string texture;     // the texture's asset name, as the renderer knows it
  Vec2 textureSize;        // pixels
  Rect rect;               // the sprite's pixels within the texture, origin bottom-left
  Vec4 border;             // nine-slice insets in pixels: x left, y bottom, z right, w top
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  /// Alpha of the sprite's pixels (rect.width x rect.height, rows bottom-up) when its texture is
  /// readable; empty otherwise.
  std::vector<uint8_t> alpha;

  bool readable() const { return !alpha.empty(); }
  /// The sprite's region in texture coordinates (0..1, origin bottom-left).
  Rect uv() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x, rect.height / textureSize.y};
  }
  /// Alpha at a point in the sprite's pixel space, 0..1; 1 when not readable.
  float alphaAt(Vec2 pixel) const;
};

}  // namespace kiosa::ui
