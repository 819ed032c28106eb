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

  /// One row's run of covered pixels [x0, x1) on row y: the edge values at x0 and their change per
  /// pixel, e[i] belonging to the caller's vertex i; the weight of vertex i at a pixel is
  /// e[i] * inverseArea (the weights sum to 1).
  struct Span {
    int y, x0, x1;
    int64_t e[3], step[3];
    double inverseArea;
    float weight(int64_t e) const { return static_cast<float>(static_cast<double>(e) * inverseArea); }
  };

  /// Calls span(const Span&) for each row of covered pixels inside `clip`, top to bottom. Both
  /// windings are drawn; degenerate triangles draw nothing.
  template <class SpanFunction>
  void forEachSpan(const PixelRect& clip, SpanFunction&& span) const {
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
    // Each sloped edge bounds the covered column offsets k by e + stepX * k > -bias: k from
    // ceil(-(e + bias) / stepX) when stepX > 0, up to floor((e + bias) / -stepX) when it is
    // negative. Both are a floor of (e + bias) over |stepX|, followed from row to row. A narrow
    // box is cheaper to test column by column than to set these up (two divisions an edge).
    const int lastColumn = box.x1 - 1 - box.x0;
    const bool narrow = lastColumn < kNarrowColumns;
    RowQuotient bound[3];
    if (!narrow)
      for (int i = 0; i < 3; ++i)
        if (stepX[i] != 0) bound[i] = RowQuotient(rowValue[i] + bias[i], stepY[i], stepX[i] < 0 ? -stepX[i] : stepX[i]);
    Span s{};
    s.inverseArea = 1.0 / static_cast<double>(area < 0 ? -area : area);
    for (int i = 0; i < 3; ++i) s.step[order[i]] = stepX[i];
    for (int row = box.y0; row < box.y1; ++row) {
      int first = 0, last = lastColumn;
      if (narrow) {
        // The covered columns of a row are consecutive: the first and the last inside all edges.
        const auto covered = [&](int k) {
          for (int i = 0; i < 3; ++i)
            if (rowValue[i] + bias[i] + stepX[i] * k < 0) return false;
          return true;
        };
        while (first <= last && !covered(first)) ++first;
        while (last > first && !covered(last)) --last;
      } else {
        for (int i = 0; i < 3; ++i) {
          if (stepX[i] > 0) first = std::max(first, clampColumn(-bound[i].quotient, lastColumn));
          else if (stepX[i] < 0) last = std::min(last, clampColumn(bound[i].quotient, lastColumn));
          else if (rowValue[i] + bias[i] < 0) last = -1;
        }
      }
      if (first <= last) {
        s.y = row;
        s.x0 = box.x0 + first;
        s.x1 = box.x0 + last + 1;
        for (int i = 0; i < 3; ++i) s.e[order[i]] = rowValue[i] + stepX[i] * first;
        span(static_cast<const Span&>(s));
      }
      for (int i = 0; i < 3; ++i) rowValue[i] += stepY[i];
      if (!narrow)
        for (RowQuotient& b : bound) b.next();
    }
  }

  /// Calls shade(x, y, w0, w1, w2) for each covered pixel inside `clip`, row by row, left to
  /// right; w are the barycentric weights of the pixel centre with respect to the vertices as
  /// given (they sum to 1).
  template <class Shade>
  void rasterize(const PixelRect& clip, Shade&& shade) const {
    forEachSpan(clip, [&](const Span& s) {
      int64_t e0 = s.e[0], e1 = s.e[1], e2 = s.e[2];
      for (int x = s.x0; x < s.x1; ++x) {
        shade(x, s.y, s.weight(e0), s.weight(e1), s.weight(e2));
        e0 += s.step[0]; e1 += s.step[1]; e2 += s.step[2];
      }
    });
  }

 private:
  static constexpr int kNarrowColumns = 12;  // boxes this wide or narrower test each column

  static int64_t floorDivide(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
  }
  /// A column offset limited to [-1, last + 1], enough to tell an empty span.
  static int clampColumn(int64_t k, int last) { return static_cast<int>(std::clamp<int64_t>(k, -1, int64_t(last) + 1)); }

  /// floor(n / d) for d > 0 and an n that grows by a fixed amount a row: two divisions once,
  /// then additions.
  struct RowQuotient {
    int64_t quotient = 0, remainder = 0, quotientStep = 0, remainderStep = 0, divisor = 1;
    RowQuotient() = default;
    RowQuotient(int64_t n, int64_t perRow, int64_t d)
        : quotient(floorDivide(n, d)), quotientStep(floorDivide(perRow, d)), divisor(d) {
      remainder = n - quotient * d;
      remainderStep = perRow - quotientStep * d;
    }
    void next() {
      quotient += quotientStep;
      remainder += remainderStep;
      if (remainder >= divisor) {
        remainder -= divisor;
        ++quotient;
      }
    }
  };

  int32_t x_[3], y_[3];
};

}  // namespace kiosa::raster
