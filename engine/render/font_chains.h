#pragma once
// The font chains the canvas pass draws text with, by font name and weight: the same chains the
// UI measures with (ui::useRasterFonts), so laid-out runs and drawn glyphs agree. A name the font
// registry does not know draws with the default font, as the UI lays it out. Italic has no face
// of its own and uses the upright one. Lookups after the first of a (name, weight) pair do not
// allocate.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/raster/font_chain.h"
#include "engine/raster/font_registry.h"

namespace kiosa::render {

class FontChains {
 public:
  /// Chains from `registry`; null: the shared registry at the time of each first use.
  explicit FontChains(raster::FontRegistry* registry = nullptr) : registry_(registry) {}

  const raster::FontChain& chain(std::string_view fontName, bool bold);

 private:
  raster::FontRegistry& registry() const { return registry_ ? *registry_ : raster::FontRegistry::shared(); }

  raster::FontRegistry* registry_;
  std::map<std::string, std::shared_ptr<const raster::FontChain>, std::less<>> regular_, bold_;
};

}  // namespace kiosa::render
