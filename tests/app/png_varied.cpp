// png_varied FILE: exits 0 when the PNG has at least two colours, 1 when it is one flat colour or
// cannot be read.

#include <algorithm>
#include <cstdio>

#include "engine/raster/png_io.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_varied FILE\n");
    return 2;
  }
  const std::optional<kiosa::raster::Image> image = kiosa::raster::readPng(argv[1]);
  if (!image || image->pixels.empty()) {
    std::fprintf(stderr, "png_varied: %s cannot be read\n", argv[1]);
    return 1;
  }
  const kiosa::raster::Rgba8 first = image->pixels.front();
  const bool varied = std::any_of(image->pixels.begin(), image->pixels.end(), [&](const kiosa::raster::Rgba8& p) { return !(p == first); });
  if (!varied) std::fprintf(stderr, "png_varied: %s is one flat colour\n", argv[1]);
  return varied ? 0 : 1;
}
