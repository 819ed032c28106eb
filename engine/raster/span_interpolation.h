#pragma once
// Interpolation along one row span of a triangle in single precision. What is linear on screen
// is a value at the span's first pixel plus a step per pixel; attributes that are linear on the
// surface are carried times 1/w (linear on screen) and divided by the interpolated 1/w, one
// reciprocal per pixel.

#include "engine/core/math.h"
#include "engine/raster/triangle.h"

namespace kiosa::raster {

struct Linear {
  float first, step;
  float at(int k) const { return first + step * static_cast<float>(k); }
};

/// The vertices' weights at the span's first pixel and their change per pixel.
struct SpanWeights {
  float w[3], dw[3];
  explicit SpanWeights(const FixedTriangle::Span& s) {
    for (int i = 0; i < 3; ++i) {
      w[i] = s.weight(s.e[i]);
      dw[i] = s.weight(s.step[i]);
    }
  }
  Linear of(const float (&v)[3]) const {
    return {v[0] * w[0] + v[1] * w[1] + v[2] * w[2], v[0] * dw[0] + v[1] * dw[1] + v[2] * dw[2]};
  }
};

/// A triangle's attributes per vertex, ready for SpanWeights: depth as it is (linear on screen),
/// 1/w, and colour, fog and texture coordinates times 1/w.
struct VertexAttributes {
  float depth[3], invW[3], r[3], g[3], b[3], a[3], fog[3], u[3], v[3];
  VertexAttributes(const float* depths, const float* invWs, const Color* colors, const float* fogs, const Vec2* uvs) {
    for (int i = 0; i < 3; ++i) {
      const float iw = invWs[i];
      depth[i] = depths[i];
      invW[i] = iw;
      r[i] = colors[i].r * iw;
      g[i] = colors[i].g * iw;
      b[i] = colors[i].b * iw;
      a[i] = colors[i].a * iw;
      fog[i] = fogs[i] * iw;
      u[i] = uvs[i].x * iw;
      v[i] = uvs[i].y * iw;
    }
  }
};

}  // namespace kiosa::raster
