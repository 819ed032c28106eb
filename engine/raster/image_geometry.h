#pragma once
// Geometry of sliced and filled images, in pixel space (y down) with texture coordinates.

#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace kiosa::raster {

struct Vertex2D {
  Vec2 position;  // pixels, y down
  Vec2 uv;        // texture coordinates, origin top-left
};

/// Border widths of a nine-sliced image, in texels of the source texture.
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
};

/// A destination rectangle and the part of the texture drawn into it.
struct TexturedRect {
  Rect destination;
  Rect uv;
};

struct SlicedPatches {
  std::array<TexturedRect, 9> patches;
  size_t count = 0;
};

/// Splits `destination` into up to nine patches. Corners keep their size in pixels
/// (border texels times `borderScale`); edges stretch along one axis and the centre along both.
/// When the destination is smaller than two borders, both borders shrink in proportion.
/// `sourceSize` is the texture size in texels.
SlicedPatches slicePatches(const Rect& destination, const Rect& uv, Vec2 sourceSize, const SliceBorder& border,
                           float borderScale, bool fillCenter);

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Fill parameters. `origin` is, for Horizontal: 0 left, 1 right; for Vertical: 0 bottom, 1 top;
/// for Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts from the centre).
struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1;  // clamped to [0, 1]
  int origin = 0;
  bool clockwise = true;
};

/// A polygon drawn as a fan around vertex 0 (convex, or star-shaped around vertex 0).
struct FanPolygon {
  std::array<Vertex2D, 8> vertices;
  size_t count = 0;
};

/// The visible part of a filled image.
FanPolygon fillPolygon(const Rect& destination, const Rect& uv, const FillSpec& fill);

}  // namespace kiosa::raster
