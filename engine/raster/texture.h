#pragma once
// An RGBA8 image sampled with clamped coordinates. Texture coordinates have their origin at the
// top-left texel corner: (0, 0) is the top-left of the image, (1, 1) the bottom-right.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/raster/pixel.h"

namespace kiosa::raster {

enum class Filter { Point, Bilinear };

class Texture {
 public:
  Texture() = default;
  /// A width x height image filled with `fill`.
  Texture(int width, int height, Rgba8 fill = {});
  Texture(int width, int height, std::vector<Rgba8> pixels);

  /// Decodes a PNG file; logs an Error naming the file and returns nothing when it cannot.
  static std::optional<Texture> loadPng(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  Rgba8& at(int x, int y) { return pixels_[index(x, y)]; }
  Rgba8 at(int x, int y) const { return pixels_[index(x, y)]; }
  /// The texel at integer coordinates clamped to the image.
  Rgba8 clampedAt(int x, int y) const {
    if (empty()) return {};
    return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
  }
  const std::vector<Rgba8>& pixels() const { return pixels_; }

  /// Where a coordinate falls along one axis: the first texel and, for bilinear sampling, the
  /// weight of the next one in 1/256. Drawing code that samples a grid works out each column and
  /// row once; sample(u, v) gives the same texel.
  struct SampleAxis {
    int index = 0;
    uint32_t weight = 0;
  };
  static SampleAxis axis(float t, int size, Filter filter) {
    if (filter == Filter::Point) return {toIndex(t * static_cast<float>(size)), 0};
    const float f = t * static_cast<float>(size) - 0.5f;
    const int i = toIndex(f);
    return {i, static_cast<uint32_t>(std::clamp((f - static_cast<float>(i)) * 256.0f, 0.0f, 256.0f))};
  }
  SampleAxis axisU(float u, Filter filter) const { return axis(u, width_, filter); }
  SampleAxis axisV(float v, Filter filter) const { return axis(v, height_, filter); }

  /// Samples at texture coordinates (u, v); coordinates outside [0, 1] clamp to the edge.
  Rgba8 sample(float u, float v, Filter filter) const { return sample(axisU(u, filter), axisV(v, filter)); }
  Rgba8 samplePoint(float u, float v) const { return sample(u, v, Filter::Point); }
  /// Bilinear sampling with 8-bit fixed-point weights, so results are exact integers.
  Rgba8 sampleBilinear(float u, float v) const { return sample(u, v, Filter::Bilinear); }
  [[gnu::always_inline]] Rgba8 sample(SampleAxis x, SampleAxis y) const {
    if (empty()) return {};
    if (x.weight == 0 && y.weight == 0) return clampedAt(x.index, y.index);
    const int x0 = x.index, y0 = y.index;
    const uint32_t wx = x.weight, wy = y.weight;
    Rgba8 c00, c10, c01, c11;
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < width_ && y0 + 1 < height_) {
      const Rgba8* row = &pixels_[index(x0, y0)];
      c00 = row[0];
      c10 = row[1];
      c01 = row[width_];
      c11 = row[width_ + 1];
    } else {
      c00 = clampedAt(x0, y0);
      c10 = clampedAt(x0 + 1, y0);
      c01 = clampedAt(x0, y0 + 1);
      c11 = clampedAt(x0 + 1, y0 + 1);
    }
    const auto mix = [wx, wy](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
      const uint32_t top = a * (256 - wx) + b * wx;
      const uint32_t bottom = c * (256 - wx) + d * wx;
      return static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
  }

  /// Grows the image to a new height, keeping existing rows; new rows are `fill`.
  void growHeight(int height, Rgba8 fill = {});

 private:
  // Floor to an integer, without undefined behaviour for huge or NaN inputs.
  static int toIndex(float v) {
    if (!(v > -1e6f)) return -1000000;
    if (v > 1e6f) return 1000000;
    const int i = static_cast<int>(v);  // truncates toward zero
    return static_cast<float>(i) > v ? i - 1 : i;
  }
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + x; }

  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace kiosa::raster
