/*
 * Turns a sheet description into a list of named sprites, with rects checked against the image
 * size. The top-level keys are read into a default shape, which a sprite entry starts from and
 * then overrides with its own keys. A sheet without a sprite list falls back to one sprite
 * covering the image. The first problem throws.
 */
#include "engine/resources/sprite_sheet.h"

#include <stdexcept>

namespace kiosa {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Writes just the keys that are present, so the shape passed in supplies the rest. With
// allowSprites set it reads the top level, where rect and name are refused; otherwise it reads one
// entry, where sprites is refused.
void readShapeKeys(const Json& j, Sprite::Shape& shape, const std::string& where, bool allowSprites) {
  if (!j.is_object()) fail(where, "expected an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "pivot") {
      float p[2];
      if (!readNumbers(value, p)) fail(where + " key 'pivot'", numbersExpected(2));
      shape.pivot = {p[0], p[1]};
    } else if (key == "border") {
      float b[4];
      if (!readNumbers(value, b)) fail(where + " key 'border'", numbersExpected(4));
      shape.border = {b[0], b[1], b[2], b[3]};
    } else if (key == "pixelsPerUnit") {
      if (!value.is_number() || value.get<double>() <= 0) fail(where + " key 'pixelsPerUnit'", "expected a positive number");
      shape.pixelsPerUnit = value.get<float>();
    } else if (key == "rect" && !allowSprites) {
      float r[4];
      if (!readNumbers(value, r)) fail(where + " key 'rect'", numbersExpected(4));
      shape.rect = {r[0], r[1], r[2], r[3]};
    } else if (!(key == "sprites" && allowSprites) && !(key == "name" && !allowSprites)) {
      fail(where, "unknown key '" + key + "'");
    }
  }
}

}  // namespace

SheetSprite wholeImageSprite(int width, int height, std::string_view fileName) {
  SheetSprite s{std::string(fileName), {}};
  s.shape.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return s;
}

std::vector<SheetSprite> readSpriteSheet(const Json& sheet, int width, int height, std::string_view fileName) {
  Sprite::Shape defaults;
  readShapeKeys(sheet, defaults, "sheet", true);
  if (!sheet.contains("sprites")) {
    SheetSprite whole = wholeImageSprite(width, height, fileName);
    // The defaults have no rect of their own, so the image's is put in before they replace the
    // whole shape.
    defaults.rect = whole.shape.rect;
    whole.shape = defaults;
    return {whole};
  }
  const Json& list = sheet["sprites"];
  if (!list.is_array()) fail("sheet key 'sprites'", "expected an array");
  std::vector<SheetSprite> sprites;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string where = "sprite " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
      fail(where, "expected an object with a string 'name'");
    SheetSprite s{entry["name"].get<std::string>(), defaults};
    const std::string named = where + " '" + s.name + "'";
    if (!entry.contains("rect")) fail(named, "has no 'rect'");
    readShapeKeys(entry, s.shape, named, false);
    const Rect r = s.shape.rect;
    // Touching the edge is allowed: in a 64 pixel wide image, x 32 with width 32 passes, while x
    // 33 fails.
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(width) ||
        r.y + r.height > static_cast<float>(height))
      fail(named, "its rect does not lie inside the " + std::to_string(width) + "x" + std::to_string(height) + " image");
    sprites.push_back(std::move(s));
  }
  return sprites;
}

}  // namespace kiosa
