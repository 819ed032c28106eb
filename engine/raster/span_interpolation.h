#pragma once
// Interpolation along one row span of a triangle in single precision. What is linear on screen
// is a value at the span's first pixel plus a step per pixel; attributes that are linear on the
// surface are carried times 1/w (linear on screen) and divided by the interpolated 1/w, one
// reciprocal per pixel.

#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/raster/pixel.h"
#include "engine/raster/triangle.h"

namespace kiosa::raster {

struct Linear {
  float first, step;
  float at(int k) const { return first + step * static_cast<float>(k); }
};

/// The change per pixel of the vertices' weights, the same along every span of a triangle.
struct WeightSteps {
  float dw[3];
  explicit WeightSteps(const FixedTriangle::Span& s) {
    for (int i = 0; i < 3; ++i) dw[i] = s.weight(s.step[i]);
  }
  /// The change per pixel of a value given at the vertices.
  float of(const float (&v)[3]) const { return v[0] * dw[0] + v[1] * dw[1] + v[2] * dw[2]; }
};

/// The vertices' weights at the span's first pixel.
struct SpanWeights {
  float w[3];
  int count;  // the span's pixels
  explicit SpanWeights(const FixedTriangle::Span& s) : count(s.x1 - s.x0) {
    for (int i = 0; i < 3; ++i) w[i] = s.weight(s.e[i]);
  }
  /// A value given at the vertices along the span, its change per pixel from WeightSteps::of.
  Linear of(const float (&v)[3], float step) const { return {v[0] * w[0] + v[1] * w[1] + v[2] * w[2], step}; }
};

/// The colours along one span: exact every kSegmentPixels pixels, linear in between in 16.16
/// fixed point towards the exact colour of the next segment's first pixel (or of the span's last
/// pixel), which saves the per-pixel division. Linear is
/// within about one step of 8 bits of exact while 1/w changes by at most kMostChange over the
/// segment (the error is below a quarter of that times the colour's change); a segment across
/// which it changes more, and a short span, is worked out exactly at every pixel. `exact(k)` gives pixel k's
/// colour, `invW` is the span's 1/w; at() must be asked for pixels in increasing order.
template <class Exact>
class SegmentedColors {
 public:
  static constexpr int kSegmentShift = 4;
  static constexpr int kSegmentPixels = 1 << kSegmentShift;

  static constexpr float kMostChange = 1.0f / 64;

  static constexpr int kFewestLinear = 8;  // shorter spans are cheaper worked out exactly

  SegmentedColors(const Exact& exact, Linear invW, int count) : exact_(exact), invW_(invW), last_(count - 1) {
    if (count < kFewestLinear) segment_ = 0;  // the one segment, exact
  }

  Rgba8 at(int k) {
    if ((k >> kSegmentShift) != segment_) begin(k >> kSegmentShift);
    if (!linear_) return toRgba8(exact_(k));
    const uint64_t t = uint64_t(k - first_);
    // Two components a word, each in its 32 bits: every value lies in [0, 2^26), so the sums
    // (modulo 2^64, steps negative or not) leave each half exactly its component.
    const uint64_t rb = base_[0] + step_[0] * t, ga = base_[1] + step_[1] * t;
    auto byte = [](uint64_t word, int shift) { return uint8_t(std::min(uint32_t(word >> shift) & 0x3FF, 255u)); };
    return {byte(rb, 16), byte(ga, 16), byte(rb, 48), byte(ga, 48)};
  }

 private:
  /// A component as 16.16 of 0..255, a half added: the integer part, at most 255, is then the
  /// component rounded as toByte rounds it. Values over 1 (bright light) are kept up to
  /// kHeadroom and limited at each pixel, so a segment that saturates part of the way follows
  /// the exact colours; NaN gives 0.
  static int32_t fixedOf(float v) {
    v = v > 0.0f ? v : 0.0f;
    v = v < kHeadroom ? v : kHeadroom;
    return static_cast<int32_t>((v * 255.0f + 0.5f) * 65536.0f);
  }
  static constexpr float kHeadroom = 4;
  void begin(int segment) {
    const int first = segment << kSegmentShift, end = std::min(first + kSegmentPixels, last_);
    segment_ = segment;
    first_ = first;
    const float near = std::max(invW_.at(first), invW_.at(end)), far = std::min(invW_.at(first), invW_.at(end));
    linear_ = far > 0 && near <= far * (1 + kMostChange);
    if (!linear_) return;
    const Color a = exact_(first), b = exact_(end);
    const float from[4] = {a.r, a.b, a.g, a.a}, to[4] = {b.r, b.b, b.g, b.a};  // the words' order
    int64_t base[4], step[4];
    const int64_t length = end - first;
    for (int c = 0; c < 4; ++c) {
      base[c] = fixedOf(from[c]);
      // Truncated, so the values stay between the two exact ones; a whole segment divides by a
      // constant (shifts, no division instruction).
      const int64_t change = fixedOf(to[c]) - base[c];
      step[c] = length == kSegmentPixels ? change / kSegmentPixels : length > 0 ? change / length : 0;
    }
    for (int w = 0; w < 2; ++w) {
      base_[w] = uint64_t(base[2 * w]) + (uint64_t(base[2 * w + 1]) << 32);
      step_[w] = uint64_t(step[2 * w]) + (uint64_t(step[2 * w + 1]) << 32);
    }
  }

  Exact exact_;
  Linear invW_;
  int last_;
  int segment_ = -1, first_ = 0;
  bool linear_ = false;
  uint64_t base_[2] = {}, step_[2] = {};  // red and blue, green and alpha: 16.16 each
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
