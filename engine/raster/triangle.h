#pragma once
// The triangle scan converter shared by the 2D and 3D passes.
//
// Vertices are snapped to 24.8 fixed point; edge functions are evaluated exactly in 64-bit integers
// at pixel centres (x + 0.5, y + 0.5). A pixel whose centre lies exactly on an edge belongs to the
// triangle only when that edge is a top or a left edge, so triangles sharing an edge cover every
// pixel once. Pixel coordinates grow right and down; pixels are visited row by row, left to right.

#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace kiosa::raster {

inline constexpr int kSubpixelBits = 8;
inline constexpr int32_t kSubpixelOne = 1 << kSubpixelBits;
/// Input coordinates are clamped to +-kCoordinateLimit pixels before snapping (no overflow).
inline constexpr float kCoordinateLimit = 1 << 20;

/// A half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr bool operator==(const PixelRect&) const = default;
  constexpr PixelRect intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

/// Rounds a pixel coordinate to 24.8 fixed point.
inline int32_t toFixed(float v) {
  if (!(v == v)) v = 0;  // NaN
  v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
  // Half away from zero, exact in double for every float.
  const double scaled = static_cast<double>(v) * kSubpixelOne;
  return static_cast<int32_t>(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

/// A triangle snapped to the sub-pixel grid.
class FixedTriangle {
 public:
  FixedTriangle(Vec2 a, Vec2 b, Vec2 c) {
    x_[0] = toFixed(a.x); y_[0] = toFixed(a.y);
    x_[1] = toFixed(b.x); y_[1] = toFixed(b.y);
    x_[2] = toFixed(c.x); y_[2] = toFixed(c.y);
  }

  /// Twice the signed area in sub-pixel units; positive when the vertices run clockwise on screen.
  int64_t doubleArea() const {
    return int64_t(x_[1] - x_[0]) * (y_[2] - y_[0]) - int64_t(y_[1] - y_[0]) * (x_[2] - x_[0]);
  }

  /// The pixels the triangle's snapped bounding box touches (covered pixels lie inside).
  PixelRect pixelBounds() const {
    const int32_t minX = std::min({x_[0], x_[1], x_[2]}), maxX = std::max({x_[0], x_[1], x_[2]});
    const int32_t minY = std::min({y_[0], y_[1], y_[2]}), maxY = std::max({y_[0], y_[1], y_[2]});
    return {minX >> kSubpixelBits, minY >> kSubpixelBits, (maxX >> kSubpixelBits) + 1, (maxY >> kSubpixelBits) + 1};
  }

  /// Calls shade(x, y, w0, w1, w2) for each covered pixel inside `clip`; w are the barycentric
  /// weights of the pixel centre with respect to the vertices as given (they sum to 1). Both
  /// windings are drawn; degenerate triangles draw nothing.
  template <class Shade>
  void rasterize(const PixelRect& clip, Shade&& shade) const {
    const int64_t area = doubleArea();
    if (area == 0 || clip.empty()) return;
    // Work on a clockwise copy; `order` maps its vertices back to the caller's.
    int32_t x[3] = {x_[0], x_[1], x_[2]}, y[3] = {y_[0], y_[1], y_[2]};
    int order[3] = {0, 1, 2};
    if (area < 0) {
      std::swap(x[1], x[2]);
      std::swap(y[1], y[2]);
      std::swap(order[1], order[2]);
    }
    const PixelRect box = clip.intersect(pixelBounds());
    if (box.empty()) return;

    // Edge i lies opposite vertex i, from vertex i+1 to vertex i+2; it is positive inside.
    int64_t rowValue[3], stepX[3], stepY[3], bias[3];
    const int64_t px = int64_t(box.x0) * kSubpixelOne + kSubpixelOne / 2;
    const int64_t py = int64_t(box.y0) * kSubpixelOne + kSubpixelOne / 2;
    for (int i = 0; i < 3; ++i) {
      const int a = (i + 1) % 3, b = (i + 2) % 3;
      const int64_t dx = int64_t(x[b]) - x[a], dy = int64_t(y[b]) - y[a];
      rowValue[i] = dx * (py - y[a]) - dy * (px - x[a]);
      stepX[i] = -dy * kSubpixelOne;
      stepY[i] = dx * kSubpixelOne;
      const bool topOrLeft = dy < 0 || (dy == 0 && dx > 0);
      bias[i] = topOrLeft ? 0 : -1;
    }
    const double inverseArea = 1.0 / static_cast<double>(area < 0 ? -area : area);
    for (int py_ = box.y0; py_ < box.y1; ++py_) {
      int64_t e0 = rowValue[0], e1 = rowValue[1], e2 = rowValue[2];
      bool entered = false;  // a row of a convex shape is one span: stop after leaving it
      for (int px_ = box.x0; px_ < box.x1; ++px_) {
        if (((e0 + bias[0]) | (e1 + bias[1]) | (e2 + bias[2])) >= 0) {
          entered = true;
          float w[3];
          w[order[0]] = static_cast<float>(static_cast<double>(e0) * inverseArea);
          w[order[1]] = static_cast<float>(static_cast<double>(e1) * inverseArea);
          w[order[2]] = static_cast<float>(static_cast<double>(e2) * inverseArea);
          shade(px_, py_, w[0], w[1], w[2]);
        } else if (entered) {
          break;
        }
        e0 += stepX[0]; e1 += stepX[1]; e2 += stepX[2];
      }
      for (int i = 0; i < 3; ++i) rowValue[i] += stepY[i];
    }
  }

 private:
  int32_t x_[3], y_[3];
};

}  // namespace kiosa::raster
