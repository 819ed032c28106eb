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

void Framebuffer::clear(Rgba8 color) { std::fill(color_.begin(), color_.end(), color); }

void Framebuffer::clearDepth(float depth) { std::fill(depth_.begin(), depth_.end(), depth); }

}  // namespace kiosa::raster
