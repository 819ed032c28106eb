#pragma once
// 8-bit pixels, colour conversion and the blend arithmetic shared by both passes.

#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace kiosa::raster {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

enum class BlendMode {
  Opaque,    // source replaces destination
  Alpha,     // straight alpha: rgb = s*a + d*(1-a); alpha = a + d.a*(1-a)
  Additive,  // rgb = d + s*a, saturating; alpha = d.a + a, saturating
};

/// x / 255 rounded to nearest, exact for x in [0, 255 * 255].
constexpr uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

/// Rounds a [0, 1] component to 0..255 (values outside are clamped).
inline uint8_t toByte(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

inline Rgba8 toRgba8(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

/// The pixel whose bytes in memory order (red first) are those of `word` from its lowest.
inline Rgba8 unpackRgba8(uint32_t word) {
  return {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

constexpr Color toColor(Rgba8 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

/// The four components of a pixel in 16-bit lanes of one word, red lowest.
constexpr uint64_t lanes16(Rgba8 c) {
  return uint64_t(c.r) | uint64_t(c.g) << 16 | uint64_t(c.b) << 32 | uint64_t(c.a) << 48;
}

/// div255 in each 16-bit lane of `x`, whose lanes each hold at most 255 * 255; the bytes of the
/// result's lanes.
constexpr Rgba8 div255Lanes(uint64_t x) {
  constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
  x += 0x0080008000800080ull;
  const uint64_t q = ((x + ((x >> 8) & kLow)) >> 8) & kLow;  // no lane carries: each stays under 2^16
  return {uint8_t(q), uint8_t(q >> 16), uint8_t(q >> 32), uint8_t(q >> 48)};
}

/// Component-wise product of two 8-bit colours (a texel and a tint).
constexpr Rgba8 modulate(Rgba8 x, Rgba8 y) {
  // Lane by lane, as each product of two bytes fits 16 bits.
  const uint64_t a = lanes16(x);
  return div255Lanes((a & 0xFFFF) * y.r | (a >> 16 & 0xFFFF) * y.g << 16 | (a >> 32 & 0xFFFF) * y.b << 32 |
                     (a >> 48) * y.a << 48);
}

constexpr uint8_t lerpByte(uint32_t d, uint32_t s, uint32_t a) {
  return static_cast<uint8_t>(div255(s * a + d * (255 - a)));
}

constexpr uint8_t addSaturate(uint32_t d, uint32_t s) { return static_cast<uint8_t>(std::min(255u, d + s)); }

/// Straight alpha of `src` over `dst`: the four components in 16-bit lanes of one word (every
/// product and sum below stays under 2^16, so no lane carries into the next); the same bytes as
/// lerpByte on red, green and blue and a + div255(dst.a * (255 - a)) on alpha.
constexpr Rgba8 blendAlpha(Rgba8 dst, Rgba8 src) {
  const uint64_t a = src.a;
  const uint64_t s = lanes16(src) & 0x0000FFFFFFFFFFFFull;  // alpha takes no share of itself
  Rgba8 out = div255Lanes(s * a + lanes16(dst) * (255 - a));
  out.a = uint8_t(a + out.a);
  return out;
}

/// Writes `src` over `dst` with the given blend mode.
constexpr void blendPixel(Rgba8& dst, Rgba8 src, BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
      dst = src;
      return;
    case BlendMode::Alpha: {
      const uint32_t a = src.a;
      if (a == 255) { dst = src; return; }
      if (a == 0) return;
      dst = blendAlpha(dst, src);
      return;
    }
    case BlendMode::Additive: {
      const uint32_t a = src.a;
      if (a == 0) return;
      dst = {addSaturate(dst.r, div255(src.r * a)), addSaturate(dst.g, div255(src.g * a)),
             addSaturate(dst.b, div255(src.b * a)), addSaturate(dst.a, a)};
      return;
    }
  }
}

}  // namespace kiosa::raster
