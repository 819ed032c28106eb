#pragma once
// An RGBA8 image sampled with clamped coordinates. Texture coordinates have their origin at the
// top-left texel corner: (0, 0) is the top-left of the image, (1, 1) the bottom-right.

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
  Rgba8 clampedAt(int x, int y) const;
  const std::vector<Rgba8>& pixels() const { return pixels_; }

  /// Samples at texture coordinates (u, v); coordinates outside [0, 1] clamp to the edge.
  Rgba8 sample(float u, float v, Filter filter) const {
    return filter == Filter::Point ? samplePoint(u, v) : sampleBilinear(u, v);
  }
  Rgba8 samplePoint(float u, float v) const;
  /// Bilinear sampling with 8-bit fixed-point weights, so results are exact integers.
  Rgba8 sampleBilinear(float u, float v) const;

  /// Grows the image to a new height, keeping existing rows; new rows are `fill`.
  void growHeight(int height, Rgba8 fill = {});

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + x; }

  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace kiosa::raster
