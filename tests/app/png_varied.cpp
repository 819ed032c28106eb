// png_varied FILE [REF]: exits 0 when the PNG has at least two colours (and, given REF, when the
// middle of FILE is at most three quarters as bright as the middle of REF), 1 when not or when a file cannot be read.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/raster/png_io.h"

namespace {

std::optional<kiosa::raster::Image> Read(const char* path) {
  std::optional<kiosa::raster::Image> image = kiosa::raster::readPng(path);
  if (!image || image->pixels.empty()) {
    std::fprintf(stderr, "png_varied: %s cannot be read\n", path);
    return std::nullopt;
  }
  return image;
}

// Mean brightness (0 to 255) of the central tenth of the picture in each direction.
double CentreBrightness(const kiosa::raster::Image& image) {
  const int w = std::max(1, image.width / 10), h = std::max(1, image.height / 10);
  const int x0 = (image.width - w) / 2, y0 = (image.height - h) / 2;
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const kiosa::raster::Rgba8& p = image.pixels[static_cast<size_t>(y) * image.width + x];
      sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
    }
  return sum / (w * h);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: png_varied FILE [REF]\n");
    return 2;
  }
  const std::optional<kiosa::raster::Image> image = Read(argv[1]);
  if (!image) return 1;
  const kiosa::raster::Rgba8 first = image->pixels.front();
  const bool varied = std::any_of(image->pixels.begin(), image->pixels.end(), [&](const kiosa::raster::Rgba8& p) { return !(p == first); });
  if (!varied) {
    std::fprintf(stderr, "png_varied: %s is one flat colour\n", argv[1]);
    return 1;
  }
  if (argc == 2) return 0;
  const std::optional<kiosa::raster::Image> reference = Read(argv[2]);
  if (!reference) return 1;
  const double shot = CentreBrightness(*image), ref = CentreBrightness(*reference);
  if (shot <= 0.75 * ref && ref > 0) return 0;
  std::fprintf(stderr, "png_varied: the middle of %s (%.1f) is not darker than that of %s (%.1f)\n", argv[1], shot, argv[2], ref);
  return 1;
}
