/*
 * Turns UTF-8 text into shaped glyphs, widths and atlas quads. Text goes through shape first,
 * which picks a font and an unrounded advance for each code point; measure sums the result and
 * layout walks it again to place bitmaps. The overloads that take a string share one mutable
 * scratch buffer, so even a const chain must not be used from two threads at once.
 */
#include "engine/raster/font_chain.h"

#include <cmath>

#include "engine/raster/control_characters.h"
#include "engine/raster/utf8.h"

namespace kiosa::raster {

FontChain::FontChain(std::vector<std::shared_ptr<Font>> fonts) {
  for (auto& font : fonts)
    if (font) fonts_.push_back(std::move(font));
}

Font* FontChain::fontFor(char32_t codepoint) const {
  for (const auto& font : fonts_)
    if (font->hasGlyph(codepoint)) return font.get();
  return fonts_.empty() ? nullptr : fonts_.front().get();
}

FontMetrics FontChain::metrics(float size) const { return fonts_.empty() ? FontMetrics{} : fonts_.front()->metrics(size); }

void FontChain::shape(std::string_view utf8, float size, std::vector<ShapedGlyph>& out, float penStart) const {
  if (fonts_.empty()) return;
  constexpr size_t kNone = static_cast<size_t>(-1);
  // An index rather than a pointer, because push_back may move the elements of out. It starts
  // unset so that glyphs already in out on entry are not kerned against.
  size_t previous = kNone;
  float penX = penStart;  // from the start of the line, for tab stops
  forEachCodepoint(utf8, [&](char32_t cp, size_t offset) {
    ShapedGlyph g;
    g.codepoint = cp;
    g.byteOffset = offset;
    if (isControlCharacter(cp)) {
      if (cp == '\n') penX = 0;
      if (cp == '\t') {
        Font* space = fontFor(' ');
        g.advance = tabAdvance(penX, space->advance(space->glyphIndex(' '), size));
      }
      penX += g.advance;
      out.push_back(g);
      // A control character breaks the kerning pair, so the next glyph gets no adjustment.
      previous = kNone;
      return;
    }
    g.font = fontFor(cp);
    g.glyph = g.font->glyphIndex(cp);
    g.advance = g.font->advance(g.glyph, size);
    if (previous != kNone && out[previous].font == g.font) g.kerning = g.font->kerning(out[previous].glyph, g.glyph, size);
    penX += g.kerning + g.advance;
    previous = out.size();
    out.push_back(g);
  });
}

float FontChain::measure(std::span<const ShapedGlyph> glyphs) {
  float width = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) width += (i > 0 ? glyphs[i].kerning : 0) + glyphs[i].advance;
  return width;
}

float FontChain::measure(std::string_view utf8, float size) const {
  scratch_.clear();
  shape(utf8, size, scratch_);
  return measure(scratch_);
}

void FontChain::layout(std::span<const ShapedGlyph> glyphs, float size, Vec2 origin, std::vector<GlyphQuad>& out) const {
  // Bitmaps use the rounded size while advances keep the exact one: at 12.4 the glyphs are drawn
  // at 12 but spaced for 12.4.
  const int pixelSize = static_cast<int>(std::lround(size));
  float penX = origin.x;
  const int baseline = static_cast<int>(std::lround(origin.y));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const ShapedGlyph& g = glyphs[i];
    if (i > 0) penX += g.kerning;
    if (g.font) {
      const AtlasGlyph& a = g.font->glyph(g.glyph, pixelSize);
      if (a.width > 0) {
        // Only the drawn position is rounded, so errors do not build up: advances of 7.4 from 0
        // put glyphs at 0, 7 and 15.
        out.push_back({&g.font->atlasTexture(pixelSize), static_cast<int>(std::lround(penX)) + a.offsetX,
                       baseline + a.offsetY, a.x, a.y, a.width, a.height});
      }
    }
    penX += g.advance;
  }
}

void FontChain::layout(std::string_view utf8, float size, Vec2 origin, std::vector<GlyphQuad>& out,
                       float penStart) const {
  scratch_.clear();
  shape(utf8, size, scratch_, penStart);
  layout(scratch_, size, origin, out);
}

}  // namespace kiosa::raster
