// png_varied [--rich WxH] FILE [REF]: exits 0 when the PNG has at least two colours (and, given
// REF, when the middle of FILE is at most three quarters as bright as the middle of REF), 1 when
// not or when a file cannot be read. With --rich WxH it must also be W x H pixels, hold at least
// 64 colours and have no colour on more than 60 % of its pixels: a picture with content, not a
// backdrop with a few marks on it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/raster/png_io.h"

namespace {

constexpr size_t kRichColours = 64;
constexpr double kRichLargestShare = 0.60;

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

struct Size {
  int width = 0;
  int height = 0;
};

std::optional<Size> ParseSize(const char* text) {
  Size size;
  char tail = 0;
  if (std::sscanf(text, "%dx%d%c", &size.width, &size.height, &tail) != 2 || size.width <= 0 || size.height <= 0)
    return std::nullopt;
  return size;
}

// The rich-picture rules; prints the first one broken.
bool IsRich(const kiosa::raster::Image& image, Size size, const char* path) {
  if (image.width != size.width || image.height != size.height) {
    std::fprintf(stderr, "png_varied: %s is %dx%d, not %dx%d\n", path, image.width, image.height, size.width, size.height);
    return false;
  }
  std::unordered_map<uint32_t, size_t> counts;
  for (const kiosa::raster::Rgba8& p : image.pixels)
    ++counts[uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a];
  size_t largest = 0;
  for (const auto& entry : counts) largest = std::max(largest, entry.second);
  const double share = static_cast<double>(largest) / static_cast<double>(image.pixels.size());
  if (counts.size() < kRichColours) {
    std::fprintf(stderr, "png_varied: %s has %zu colours, fewer than %zu\n", path, counts.size(), kRichColours);
    return false;
  }
  if (share > kRichLargestShare) {
    std::fprintf(stderr, "png_varied: one colour covers %.1f %% of %s, more than %.0f %%\n", share * 100, path,
                 kRichLargestShare * 100);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Size> rich;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--rich") == 0) {
    rich = argc > 2 ? ParseSize(argv[2]) : std::nullopt;
    first = 3;
  }
  const int files = argc - first;
  if ((first == 3 && !rich) || files < 1 || files > 2) {
    std::fprintf(stderr, "usage: png_varied [--rich WxH] FILE [REF]\n");
    return 2;
  }
  const char* path = argv[first];
  const std::optional<kiosa::raster::Image> image = Read(path);
  if (!image) return 1;
  const kiosa::raster::Rgba8 front = image->pixels.front();
  const bool varied = std::any_of(image->pixels.begin(), image->pixels.end(), [&](const kiosa::raster::Rgba8& p) { return !(p == front); });
  if (!varied) {
    std::fprintf(stderr, "png_varied: %s is one flat colour\n", path);
    return 1;
  }
  if (rich && !IsRich(*image, *rich, path)) return 1;
  if (files == 1) return 0;
  const char* refPath = argv[first + 1];
  const std::optional<kiosa::raster::Image> reference = Read(refPath);
  if (!reference) return 1;
  const double shot = CentreBrightness(*image), ref = CentreBrightness(*reference);
  if (shot <= 0.75 * ref && ref > 0) return 0;
  std::fprintf(stderr, "png_varied: the middle of %s (%.1f) is not darker than that of %s (%.1f)\n", path, shot, refPath, ref);
  return 1;
}
