/*
 * Builds PNG bytes in memory for the tests, with the stb_image_write implementation compiled
 * privately into this translation unit. Each pixel is opaque and stores its own column in red and
 * row in green, so a test can tell from a decoded pixel where it came from.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/resources/content_dir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace kiosa::test {

std::string makePng(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
      // The casts keep the low 8 bits, so the pattern repeats from coordinate 256 on.
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 0;
      p[3] = 255;
    }
  std::string out;
  // The lambda captures nothing, as a C function pointer requires, and reaches out through the
  // context argument.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace kiosa::test
