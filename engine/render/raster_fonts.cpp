/*
 * Turns a font name and weight into a cached chain with its measurer. find() and chain() both go
 * through entry(), which fills one of two maps, chosen by weight, on first use. find() turns
 * unknown names away first, while chain() lets them fall to the default font.
 */
#include "engine/render/raster_fonts.h"

namespace kiosa::render {

namespace {
bool isControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }
}  // namespace

/// Measures as FontChain::shape() advances the pen: each code point with the first font of the
/// chain that has it, kerning only between neighbours drawn with the same font.
class RasterFonts::Measurer : public ui::TextMeasurer {
 public:
  explicit Measurer(const raster::FontChain& chain) : chain_(chain) {}

  float advance(char32_t cp, float size) const override {
    // Control characters have no advance, so a newline or tab adds no width, and neither does a
    // code point that no font of the chain has.
    raster::Font* f = isControl(cp) ? nullptr : chain_.fontFor(cp);
    return f ? f->advance(f->glyphIndex(cp), size) : 0.0f;
  }
  float kerning(char32_t left, char32_t right, float size) const override {
    if (isControl(left) || isControl(right)) return 0;
    raster::Font* f = chain_.fontFor(left);
    // Glyph indices have meaning only within one font, so a pair split across two fonts gets no
    // kerning.
    if (!f || f != chain_.fontFor(right)) return 0;
    return f->kerning(f->glyphIndex(left), f->glyphIndex(right), size);
  }
  float lineHeight(float size) const override { return chain_.lineHeight(size); }
  float ascent(float size) const override { return chain_.metrics(size).ascent; }

 private:
  const raster::FontChain& chain_;
};

RasterFonts::RasterFonts(raster::FontRegistry* registry) : registry_(registry) {}
RasterFonts::~RasterFonts() = default;

RasterFonts::Entry& RasterFonts::entry(std::string_view fontName, bool bold) {
  auto& table = bold ? bold_ : regular_;
  if (auto it = table.find(fontName); it != table.end()) return it->second;
  const std::string_view known = registry().knows(fontName) ? fontName : raster::FontRegistry::kDefaultFont;
  Entry e;
  e.chain = registry().chain(known, bold ? raster::FontStyle::Bold : raster::FontStyle::Regular);
  // The measurer refers to the chain object itself, not to the shared_ptr, so moving the Entry
  // into the map leaves that reference valid.
  e.measurer = std::make_unique<Measurer>(*e.chain);
  // Keyed by the requested name, not the substituted one, so an unknown name is also found in the
  // table next time.
  return table.emplace(std::string(fontName), std::move(e)).first->second;
}

const ui::TextMeasurer* RasterFonts::find(std::string_view fontName, ui::FontStyle style) {
  if (!registry().knows(fontName)) return nullptr;
  return entry(fontName, ui::isBold(style)).measurer.get();
}

const raster::FontChain& RasterFonts::chain(std::string_view fontName, bool bold) {
  return *entry(fontName, bold).chain;
}

}  // namespace kiosa::render
