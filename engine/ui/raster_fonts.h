#pragma once
// Text measurement with the renderer's fonts: each font name measures with the font chain the
// renderer draws it with (the named face, then the default, then the CJK fallback), so layout
// and drawing agree glyph for glyph. Names the registry does not know are left to FontLibrary's
// fallback; a name whose fonts cannot be loaded measures with fixed metrics.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/raster/font_registry.h"
#include "engine/ui/font_library.h"

namespace kiosa::ui {

class UiSystem;

class RasterFontSource : public FontSource {
 public:
  explicit RasterFontSource(raster::FontRegistry& registry);
  ~RasterFontSource() override;
  const TextMeasurer* find(std::string_view fontName, FontStyle style) override;

 private:
  class ChainMeasurer;
  raster::FontRegistry& registry_;
  std::map<std::string, std::unique_ptr<ChainMeasurer>, std::less<>> measurers_;
};

/// Makes the UI of `ui` measure text with `registry` (the shared registry by default).
void useRasterFonts(UiSystem& ui, raster::FontRegistry& registry = raster::FontRegistry::shared());

}  // namespace kiosa::ui
