#include "engine/render/texture_library.h"

#include "engine/render/asset_path.h"

namespace kiosa::render {

TextureLibrary::TextureLibrary() { setLoader(nullptr); }

void TextureLibrary::add(std::string name, raster::Texture texture) {
  assets_.add(std::move(name), std::make_shared<const raster::Texture>(std::move(texture)));
}

void TextureLibrary::add(std::string name, std::shared_ptr<const raster::Texture> texture) {
  assets_.add(std::move(name), std::move(texture));
}

const raster::Texture* TextureLibrary::find(std::string_view name) { return assets_.find(name, loader_).get(); }

void TextureLibrary::setLoader(Loader loader) {
  loader_ = loader ? std::move(loader) : Loader([this](std::string_view name) { return loadFile(name); });
}

std::shared_ptr<const raster::Texture> TextureLibrary::loadFile(std::string_view name) const {
  const std::optional<std::string> path = assetFile(root_, name, ".png", "texture");
  if (!path) return nullptr;
  std::optional<raster::Texture> texture = raster::Texture::loadPng(*path);  // logs its own failure
  return texture ? std::make_shared<const raster::Texture>(std::move(*texture)) : nullptr;
}

}  // namespace kiosa::render
