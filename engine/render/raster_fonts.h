#pragma once
// The rasteriser's fonts for both halves of text: the UI measures with them (as its FontSource)
// and the canvas pass draws with the same chains, so laid-out runs and drawn glyphs agree.
// Italic has no face of its own and uses the upright one. Lookups after the first use of a
// (name, style) pair do not allocate.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/raster/font_chain.h"
#include "engine/raster/font_registry.h"
#include "engine/ui/font_library.h"

namespace kiosa::render {

class RasterFonts : public ui::FontSource {
 public:
  /// Fonts from `registry`; null: the shared registry at the time of each first use.
  explicit RasterFonts(raster::FontRegistry* registry = nullptr);
  ~RasterFonts() override;

  /// The measurer of an installed font; null for an unknown name (the UI falls back and says so).
  const ui::TextMeasurer* find(std::string_view fontName, ui::FontStyle style) override;
  /// The chain that draws `fontName`; an unknown name draws with the default font.
  const raster::FontChain& chain(std::string_view fontName, bool bold);

 private:
  class Measurer;
  struct Entry {
    std::shared_ptr<const raster::FontChain> chain;
    std::unique_ptr<Measurer> measurer;
  };
  Entry& entry(std::string_view fontName, bool bold);
  raster::FontRegistry& registry() const { return registry_ ? *registry_ : raster::FontRegistry::shared(); }

  raster::FontRegistry* registry_;
  std::map<std::string, Entry, std::less<>> regular_, bold_;
};

}  // namespace kiosa::render
