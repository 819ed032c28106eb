#pragma once
// The render target: RGBA8 colour plus a float depth buffer (0 near, 1 far), rows top to bottom.

#include <span>
#include <vector>

#include "engine/raster/pixel.h"

namespace kiosa::raster {

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height) { resize(width, height); }

  /// Resizes both buffers; contents become cleared (transparent black, depth 1).
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  void clear(Rgba8 color);
  void clear(Color color) { clear(toRgba8(color)); }
  void clearDepth(float depth = 1.0f);
  /// Clears rows [y0, y1) only.
  void clearRows(Rgba8 color, int y0, int y1);
  void clearDepthRows(float depth, int y0, int y1);

  Rgba8& at(int x, int y) { return color_[index(x, y)]; }
  Rgba8 at(int x, int y) const { return color_[index(x, y)]; }
  float& depthAt(int x, int y) { return depth_[index(x, y)]; }
  float depthAt(int x, int y) const { return depth_[index(x, y)]; }

  std::span<Rgba8> pixels() { return color_; }
  std::span<const Rgba8> pixels() const { return color_; }
  std::span<float> depth() { return depth_; }
  std::span<const float> depth() const { return depth_; }

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + x; }

  int width_ = 0, height_ = 0;
  std::vector<Rgba8> color_;
  std::vector<float> depth_;
};

}  // namespace kiosa::raster
