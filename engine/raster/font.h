#pragma once
// A TrueType face read through stb_truetype, with unrounded metrics at a pixel size and a glyph
// atlas per integer pixel size, filled lazily. Sizes are em sizes: a size of 20 maps the font's
// em square to 20 pixels. Only fonts installed with the system or packaged with the game may be
// loaded (stb_truetype does not validate its input); FontRegistry enforces that.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/raster/mapped_file.h"
#include "engine/raster/texture.h"

struct stbtt_fontinfo;

namespace kiosa::raster {

struct FontMetrics {
  float ascent = 0;      // above the baseline, positive
  float descent = 0;     // below the baseline, positive
  float lineGap = 0;
  float lineHeight = 0;  // ascent + descent + lineGap: baseline to baseline
};

/// A rasterised glyph in an atlas, and where it goes relative to the pen on the baseline.
struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // atlas texels
  int offsetX = 0, offsetY = 0;             // bitmap top-left minus pen position, pixels (y down)
};

/// Glyph bitmaps of one pixel size packed in rows into a texture that grows downwards.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int width);
  const Texture& texture() const { return texture_; }
  /// Reserves a width x height region; returns false when it cannot fit the atlas width.
  bool allocate(int width, int height, int& x, int& y);
  Texture& pixels() { return texture_; }

 private:
  Texture texture_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Loads face `faceIndex` of a TrueType or collection file; logs an Error and returns null
  /// when the file is missing or not a font.
  static std::shared_ptr<Font> loadFile(const std::string& path, int faceIndex = 0);

  const std::string& name() const { return name_; }

  /// The glyph for a code point, 0 (the missing-glyph box) when the face has none.
  int glyphIndex(char32_t codepoint) const;
  bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }

  float scale(float size) const;
  FontMetrics metrics(float size) const;
  float advance(int glyph, float size) const;
  float kerning(int leftGlyph, int rightGlyph, float size) const;

  /// The glyph rasterised at an integer pixel size, added to that size's atlas on first use.
  const AtlasGlyph& glyph(int glyphIndex, int pixelSize);
  const Texture& atlasTexture(int pixelSize);

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  Font(Key, std::unique_ptr<MappedFile> file, std::string name);

 private:
  GlyphAtlas& atlas(int pixelSize);

  struct SizeCache {
    std::unique_ptr<GlyphAtlas> atlas;
    std::unordered_map<int, AtlasGlyph> glyphs;
  };

  std::unique_ptr<MappedFile> file_;
  std::unique_ptr<stbtt_fontinfo> info_;
  std::string name_;
  std::map<int, SizeCache> sizes_;
  std::vector<unsigned char> scratch_;
};

}  // namespace kiosa::raster
