#include "engine/raster/texture.h"

#include <cmath>

#include "engine/raster/png_io.h"

namespace kiosa::raster {

Texture::Texture(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

std::optional<Texture> Texture::loadPng(const std::string& path) {
  auto image = readPng(path);
  if (!image) return std::nullopt;
  return Texture(image->width, image->height, std::move(image->pixels));
}

Rgba8 Texture::clampedAt(int x, int y) const {
  if (empty()) return {};
  return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

namespace {
// Converts a coordinate to an integer without undefined behaviour for huge or NaN inputs.
int toIndex(float v) {
  if (!(v > -1e6f)) return -1000000;
  if (v > 1e6f) return 1000000;
  return static_cast<int>(std::floor(v));
}
}  // namespace

Rgba8 Texture::samplePoint(float u, float v) const {
  return clampedAt(toIndex(u * static_cast<float>(width_)), toIndex(v * static_cast<float>(height_)));
}

Rgba8 Texture::sampleBilinear(float u, float v) const {
  if (empty()) return {};
  const float fu = u * static_cast<float>(width_) - 0.5f;
  const float fv = v * static_cast<float>(height_) - 0.5f;
  const int x0 = toIndex(fu), y0 = toIndex(fv);
  const uint32_t wx = static_cast<uint32_t>(std::clamp((fu - static_cast<float>(x0)) * 256.0f, 0.0f, 256.0f));
  const uint32_t wy = static_cast<uint32_t>(std::clamp((fv - static_cast<float>(y0)) * 256.0f, 0.0f, 256.0f));
  const Rgba8 c00 = clampedAt(x0, y0), c10 = clampedAt(x0 + 1, y0);
  const Rgba8 c01 = clampedAt(x0, y0 + 1), c11 = clampedAt(x0 + 1, y0 + 1);
  auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    const uint32_t top = a * (256 - wx) + b * wx;
    const uint32_t bottom = c * (256 - wx) + d * wx;
    return static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

void Texture::growHeight(int height, Rgba8 fill) {
  if (height <= height_) return;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

}  // namespace kiosa::raster
