// draw_sprites ASSETS_DIR: draws the project's icons and writes them as PNGs under
// ASSETS_DIR/sprite/ (gold.png, diamond.png). Run by hand; the files are committed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/raster/png_io.h"
#include "tools/draw_sprites/currency_icons.h"

namespace {

struct Sprite {
  const char* file;  // under sprite/
  sprites::SpriteCanvas (*draw)(int size);
  int size;
};

constexpr Sprite kSprites[] = {
    {"gold.png", &sprites::goldCoin, 64},
    {"diamond.png", &sprites::diamond, 64},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_sprites ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sprite";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int failed = 0;
  for (const Sprite& sprite : kSprites) {
    const sprites::SpriteCanvas canvas = sprite.draw(sprite.size);
    const std::string path = (folder / sprite.file).string();
    if (kiosa::raster::writePng(path, canvas.size(), canvas.size(), canvas.pixels())) {
      std::printf("draw_sprites: wrote %s\n", path.c_str());
    } else {
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
