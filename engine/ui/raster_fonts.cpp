/*
 * Measures text through the registry's font chains. find builds one measurer per font name and
 * weight on first request and keeps it in measurers_, so the pointers it returns stay valid for
 * the life of the source. The registry is held by reference and must outlive the source.
 */
#include "engine/ui/raster_fonts.h"

#include "engine/raster/control_characters.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {
using raster::isControlCharacter;
}  // namespace

class RasterFontSource::ChainMeasurer : public TextMeasurer {
 public:
  explicit ChainMeasurer(std::shared_ptr<const raster::FontChain> chain) : chain_(std::move(chain)) {}
  bool usable() const { return chain_ && !chain_->empty(); }

  /// Control characters take no room here; text layout moves a tab to its stop.
  float advance(char32_t c, float size) const override {
    if (isControlCharacter(c)) return 0;
    raster::Font* f = chain_->fontFor(c);
    return f ? f->advance(f->glyphIndex(c), size) : 0;
  }
  float kerning(char32_t left, char32_t right, float size) const override {
    if (isControlCharacter(left) || isControlCharacter(right)) return 0;
    raster::Font* a = chain_->fontFor(left);
    raster::Font* b = chain_->fontFor(right);
    // Glyph indices have meaning within one font, so a pair split across two fonts gets no
    // kerning.
    return a && a == b ? a->kerning(a->glyphIndex(left), a->glyphIndex(right), size) : 0;
  }
  float lineHeight(float size) const override { return chain_->metrics(size).lineHeight; }
  float ascent(float size) const override { return chain_->metrics(size).ascent; }

 private:
  std::shared_ptr<const raster::FontChain> chain_;
};

RasterFontSource::RasterFontSource(raster::FontRegistry& registry) : registry_(registry) {}
// Defined here because destroying the map's unique_ptr values needs the complete ChainMeasurer
// type.
RasterFontSource::~RasterFontSource() = default;

const TextMeasurer* RasterFontSource::find(std::string_view fontName, FontStyle style) {
  if (!registry_.knows(fontName)) return nullptr;
  const bool bold = isBold(style);
  std::string key(fontName);
  // The literal is split because a hex escape takes as many hex digits as follow, and would
  // swallow the b of bold.
  if (bold) key += "\x01" "bold";
  auto it = measurers_.find(key);
  if (it == measurers_.end()) {
    auto chain = registry_.chain(fontName, bold ? raster::FontStyle::Bold : raster::FontStyle::Regular);
    it = measurers_.emplace(std::move(key), std::make_unique<ChainMeasurer>(std::move(chain))).first;
  }
  // An unusable chain stays cached too, so later calls return null without asking the registry for
  // it again.
  return it->second->usable() ? it->second.get() : nullptr;
}

void useRasterFonts(UiSystem& ui, raster::FontRegistry& registry) {
  ui.fonts().setSource(std::make_shared<RasterFontSource>(registry));
}

}  // namespace kiosa::ui
