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

/// Component-wise product of two 8-bit colours (a texel and a tint).
constexpr Rgba8 modulate(Rgba8 x, Rgba8 y) {
  return {static_cast<uint8_t>(div255(x.r * y.r)), static_cast<uint8_t>(div255(x.g * y.g)),
          static_cast<uint8_t>(div255(x.b * y.b)), static_cast<uint8_t>(div255(x.a * y.a))};
}

constexpr uint8_t lerpByte(uint32_t d, uint32_t s, uint32_t a) {
  return static_cast<uint8_t>(div255(s * a + d * (255 - a)));
}

constexpr uint8_t addSaturate(uint32_t d, uint32_t s) { return static_cast<uint8_t>(std::min(255u, d + s)); }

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
      dst = {lerpByte(dst.r, src.r, a), lerpByte(dst.g, src.g, a), lerpByte(dst.b, src.b, a),
             static_cast<uint8_t>(a + div255(dst.a * (255 - a)))};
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
