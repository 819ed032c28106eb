#pragma once
// Text through a chain of fonts: each code point is drawn with the first font that has it
// (a Latin face, then a CJK face), so mixed-script strings measure and draw in one pass.
// Measurement is in unrounded pixels; glyph quads snap each glyph to whole pixels.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/raster/font.h"
#include "engine/raster/glyph_quad.h"

namespace kiosa::raster {

struct ShapedGlyph {
  char32_t codepoint = 0;
  Font* font = nullptr;  // null for control characters, which draw nothing
  int glyph = 0;
  float kerning = 0;  // adjustment before this glyph, against the previous one of the same font
  float advance = 0;  // pen movement after this glyph (to the next tab stop for a tab, else 0
                      // for control characters; see control_characters.h)
  size_t byteOffset = 0;
};

class FontChain {
 public:
  FontChain() = default;
  explicit FontChain(std::vector<std::shared_ptr<Font>> fonts);

  bool empty() const { return fonts_.empty(); }
  const std::vector<std::shared_ptr<Font>>& fonts() const { return fonts_; }
  /// The font that draws `codepoint`: the first that has it, else the first of the chain.
  Font* fontFor(char32_t codepoint) const;

  /// Line metrics of the first font of the chain.
  FontMetrics metrics(float size) const;
  float lineHeight(float size) const { return metrics(size).lineHeight; }

  /// Appends the glyphs of `utf8` at `size` to `out`. Tab stops count from the start of the line:
  /// `penStart` is how far into its line `utf8` begins (a run after a style change).
  void shape(std::string_view utf8, float size, std::vector<ShapedGlyph>& out, float penStart = 0) const;
  /// Width of `utf8` as one line at `size` (kerning included, newlines ignored).
  float measure(std::string_view utf8, float size) const;
  /// Width of already shaped glyphs; the first glyph's kerning is not counted.
  static float measure(std::span<const ShapedGlyph> glyphs);

  /// Appends quads for a run of shaped glyphs whose baseline starts at `origin` (pixels, y down);
  /// glyphs are rasterised at the integer size nearest `size` on first use.
  void layout(std::span<const ShapedGlyph> glyphs, float size, Vec2 origin, std::vector<GlyphQuad>& out) const;
  /// Shapes and lays out one line (or the part of one that begins `penStart` into it).
  void layout(std::string_view utf8, float size, Vec2 origin, std::vector<GlyphQuad>& out, float penStart = 0) const;

 private:
  std::vector<std::shared_ptr<Font>> fonts_;
  mutable std::vector<ShapedGlyph> scratch_;
};

}  // namespace kiosa::raster
