#include "engine/raster/framebuffer.h"

#include <algorithm>

namespace kiosa::raster {

void Framebuffer::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  color_.assign(n, Rgba8{});
  depth_.assign(n, 1.0f);
}

void Framebuffer::clear(Rgba8 color) { clearRows(color, 0, height_); }

void Framebuffer::clearDepth(float depth) { clearDepthRows(depth, 0, height_); }

void Framebuffer::clearRows(Rgba8 color, int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  std::fill(color_.begin() + ptrdiff_t(index(0, y0)), color_.begin() + ptrdiff_t(index(0, y1)), color);
}

void Framebuffer::clearDepthRows(float depth, int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  std::fill(depth_.begin() + ptrdiff_t(index(0, y0)), depth_.begin() + ptrdiff_t(index(0, y1)), depth);
}

}  // namespace kiosa::raster
