#pragma once
// The sheet description of a sprite file (name.sprite.json next to name.png):
//
//   { "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100,
//     "sprites": [ { "name": "btn_yes", "rect": [0, 0, 64, 32], "pivot": [0.5, 0.5],
//                    "border": [8, 8, 8, 8] } ] }
//
// Every key is optional. The top-level pivot, border and pixelsPerUnit are the defaults of each
// sprite. Without "sprites" the image gives one sprite of its whole size named like the file.
// Rects are in pixels with the origin at the image's top-left corner and must lie inside it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/json_document.h"

namespace kiosa {

struct SheetSprite {
  std::string name;
  Sprite::Shape shape;
};

/// The sprites described for an image of `width` x `height`; throws std::runtime_error naming the
/// offending key or sprite.
std::vector<SheetSprite> readSpriteSheet(const Json& sheet, int width, int height, std::string_view fileName);

/// The single sprite of an image without a sheet description.
SheetSprite wholeImageSprite(int width, int height, std::string_view fileName);

}  // namespace kiosa
