#pragma once
// PNG files in and out (stb_image and stb_image_write).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/raster/pixel.h"

namespace kiosa::raster {

class Framebuffer;

struct Image {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;  // rows top to bottom
};

/// Decodes a PNG (any channel count, converted to RGBA8); logs an Error naming the file on failure.
std::optional<Image> readPng(const std::string& path);

/// Writes the colour buffer as an RGBA PNG; logs an Error and returns false on failure.
bool writePng(const std::string& path, const Framebuffer& framebuffer);
bool writePng(const std::string& path, int width, int height, std::span<const Rgba8> pixels);

}  // namespace kiosa::raster
