/*
 * Sizes and clears the colour and depth buffers, which share one row-major layout. The
 * whole-buffer clears forward to the row versions, which clamp their range to the image.
 */
#include "engine/raster/framebuffer.h"

#include <algorithm>
#include <cstring>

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
  // Clamping against y0 makes a reversed range empty instead of negative.
  y1 = std::clamp(y1, y0, height_);
  if (y1 <= y0 || width_ == 0) return;
  // One row filled pixel by pixel, the others copied from it in whole blocks.
  Rgba8* const first = color_.data() + index(0, y0);
  const size_t row = static_cast<size_t>(width_);
  std::fill(first, first + row, color);
  for (int y = y0 + 1; y < y1; ++y) std::memcpy(first + (y - y0) * row, first, row * sizeof(Rgba8));
}

void Framebuffer::clearDepthRows(float depth, int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  // The end may be one past the last element: rows 1 to 3 of a 4x3 buffer cover elements 4 up to
  // 12.
  std::fill(depth_.begin() + ptrdiff_t(index(0, y0)), depth_.begin() + ptrdiff_t(index(0, y1)), depth);
}

}  // namespace kiosa::raster
