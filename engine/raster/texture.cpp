/*
 * Constructors and growHeight size the pixel vector to width times height, which the header's
 * unchecked indexing relies on.
 */
#include "engine/raster/texture.h"

#include "engine/raster/png_io.h"

namespace kiosa::raster {

Texture::Texture(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
  // Pads a short vector with default texels and cuts a long one, so a 4 x 2 image ends with 8
  // entries whatever was passed.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

std::optional<Texture> Texture::loadPng(const std::string& path) {
  auto image = readPng(path);
  if (!image) return std::nullopt;
  return Texture(image->width, image->height, std::move(image->pixels));
}

void Texture::growHeight(int height, Rgba8 fill) {
  if (height <= height_) return;
  height_ = height;
  // Rows are stored one after another at an unchanged width, so lengthening the vector leaves
  // existing texels at their coordinates.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

}  // namespace kiosa::raster
