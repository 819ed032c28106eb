#pragma once
// Textures for drawing. Sprites bring their pixels (the image they were cut from); mesh materials
// and the sky name a texture by asset path: one that code added under that name, else the content
// texture loaded through the player's Resources on first use (and again after it was unloaded).
// Each image becomes a rasteriser texture once, and again only when the image is replaced. A name
// with no texture, or an image without pixels, is reported once and draws untextured. Lookups of
// known names and images do not allocate.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/raster/texture.h"
#include "engine/resources/asset.h"

namespace kiosa {
class Player;
}

namespace kiosa::render {

class TextureLibrary {
 public:
  /// Content comes through `player`'s Resources; without a player only added textures exist.
  explicit TextureLibrary(Player* player = nullptr) : player_(player) {}

  /// A texture under `name`, shadowing content of that path.
  void add(std::string name, raster::Texture texture);
  /// The texture named `name`, or null when there is none.
  const raster::Texture* find(std::string_view name);
  /// The texture of an image's pixels; null when it has none.
  const raster::Texture* ofImage(const std::shared_ptr<const ImageData>& image);
  /// Forgets every texture, added or converted, and every report.
  void clear();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Named {
    std::shared_ptr<const raster::Texture> added;
    Handle<TextureAsset> asset;
    bool missing = false;  // reported; not looked for again
  };
  struct Converted {
    std::weak_ptr<const ImageData> image;  // expired: the pointer may be a new image's
    raster::Texture texture;
  };
  void dropExpired();

  Player* player_;
  std::unordered_map<std::string, Named, Hash, std::equal_to<>> named_;
  std::unordered_map<const ImageData*, Converted> converted_;
};

/// The rasteriser's texture of an image: RGBA rows top to bottom; empty when the pixels do not
/// match the size.
raster::Texture textureOf(const ImageData& image);

}  // namespace kiosa::render
