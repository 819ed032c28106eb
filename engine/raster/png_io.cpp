/*
 * Loads image files as RGBA pixels and writes such pixels as PNG through the stb libraries, with
 * failures both logged and returned to the caller.
 */
#include "engine/raster/png_io.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/raster/framebuffer.h"
#include "stb_image.h"
#include "stb_image_write.h"

namespace kiosa::raster {

std::optional<Image> readPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // Owned with the library's own release function, so both returns free it. The final 4 forces
  // four channels, whatever `channels` reports about the file.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!data) {
    const char* reason = stbi_failure_reason();
    Log::error("Cannot read image \"" + path + "\": " + (reason ? reason : "unknown error"));
    return std::nullopt;
  }
  Image image{w, h, std::vector<Rgba8>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  std::memcpy(image.pixels.data(), data.get(), image.pixels.size() * sizeof(Rgba8));
  return image;
}

namespace {

// Screenshots favour speed over size: the writer's fastest level and one row filter (Paeth)
// instead of trying all five on every row.
void useFastPngSettings() {
  // These settings are global to the process, so they are set once, before the first write, and
  // concurrent writers do not race on them.
  static std::once_flag once;
  std::call_once(once, [] {
    stbi_write_png_compression_level = 5;
    stbi_write_force_png_filter = 4;
  });
}

}  // namespace

bool writePng(const std::string& path, int width, int height, std::span<const Rgba8> pixels) {
  static_assert(sizeof(Rgba8) == 4);
  useFastPngSettings();
  // The size test must come first: the library gets a bare pointer and reads width * height * 4
  // bytes. The last argument is the row stride in bytes.
  const bool ok = width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) &&
                  stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
  if (!ok) Log::error("Cannot write image \"" + path + "\"");
  return ok;
}

bool writePng(const std::string& path, const Framebuffer& framebuffer) {
  return writePng(path, framebuffer.width(), framebuffer.height(), framebuffer.pixels());
}

}  // namespace kiosa::raster
