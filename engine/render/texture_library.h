#pragma once
// Textures by asset name, for sprites and mesh materials. Code adds textures it makes; other
// names load "<content root>/<name>.png" on first use (or through a loader the resources layer
// installs). A name that cannot be loaded is reported once and draws as untextured.

#include <memory>
#include <string>
#include <string_view>

#include "engine/raster/texture.h"
#include "engine/render/named_assets.h"

namespace kiosa::render {

class TextureLibrary {
 public:
  using Loader = NamedAssets<raster::Texture>::Loader;

  TextureLibrary();

  void add(std::string name, raster::Texture texture);
  void add(std::string name, std::shared_ptr<const raster::Texture> texture);
  /// The texture named `name`, or null when there is none.
  const raster::Texture* find(std::string_view name);

  void setContentRoot(std::string root) { root_ = std::move(root); }
  const std::string& contentRoot() const { return root_; }
  /// Replaces the file loader; null restores it.
  void setLoader(Loader loader);
  void clear() { assets_.clear(); }

 private:
  std::shared_ptr<const raster::Texture> loadFile(std::string_view name) const;

  std::string root_;
  Loader loader_;
  NamedAssets<raster::Texture> assets_;
};

}  // namespace kiosa::render
