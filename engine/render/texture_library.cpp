/*
 * Finds textures by name or by image and caches the results. A name gives its added texture first;
 * otherwise its asset is loaded and the asset's image goes through ofImage, which converts the
 * pixels and keeps them while the image lives. Returned pointers refer to textures held by the
 * library, so they must not be used after clear().
 */
#include "engine/render/texture_library.h"

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/resources/resources.h"

namespace kiosa::render {

raster::Texture textureOf(const ImageData& image) {
  // Sizes are tested before the cast, which would turn a negative one into a huge count. A 2x3
  // image has 6 texels and must bring exactly 24 bytes.
  const size_t texels = image.width > 0 && image.height > 0 ? size_t(image.width) * size_t(image.height) : 0;
  if (texels == 0 || image.rgba.size() != texels * 4) return {};
  std::vector<raster::Rgba8> pixels(texels);
  for (size_t i = 0; i < texels; ++i)
    pixels[i] = {image.rgba[i * 4], image.rgba[i * 4 + 1], image.rgba[i * 4 + 2], image.rgba[i * 4 + 3]};
  return raster::Texture(image.width, image.height, std::move(pixels));
}

void TextureLibrary::add(std::string name, raster::Texture texture) {
  Named& n = named_[std::move(name)];
  n.added = std::make_shared<const raster::Texture>(std::move(texture));
  n.missing = false;
}

const raster::Texture* TextureLibrary::find(std::string_view name) {
  auto it = named_.find(name);
  if (it == named_.end()) it = named_.emplace(std::string(name), Named{}).first;
  Named& n = it->second;
  if (n.added) return n.added.get();
  if (n.missing) return nullptr;
  if (!n.asset.alive() && player_) n.asset = player_->system<Resources>().load<TextureAsset>(name);
  if (const TextureAsset* asset = n.asset.get()) return ofImage(asset->image());
  // The miss holds until add() or clear(), so content that appears later under this name is not
  // tried.
  n.missing = true;
  Log::error("kiosa : texture \"" + std::string(name) + "\" not found; drawn untextured");
  return nullptr;
}

const raster::Texture* TextureLibrary::ofImage(const std::shared_ptr<const ImageData>& image) {
  if (!image) return nullptr;
  auto it = converted_.find(image.get());
  if (it == converted_.end() || it->second.image.expired()) {
    // Sweeping only when a conversion is due keeps lookups of cached images from scanning the map.
    dropExpired();
    // An empty result is cached as well, so the warning is not repeated while the image lives.
    Converted c{image, textureOf(*image)};
    if (c.texture.empty())
      Log::warning("kiosa : an image of " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                   " has no pixels to draw; drawn untextured");
    it = converted_.insert_or_assign(image.get(), std::move(c)).first;
  }
  return it->second.texture.empty() ? nullptr : &it->second.texture;
}

void TextureLibrary::dropExpired() {
  std::erase_if(converted_, [](const auto& entry) { return entry.second.image.expired(); });
}

void TextureLibrary::clear() {
  named_.clear();
  converted_.clear();
}

}  // namespace kiosa::render
