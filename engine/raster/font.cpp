/*
 * Loads a font face through stb_truetype and draws its glyphs on first use into an atlas kept for
 * each pixel size. The Font owns the mapped file because the stb info goes on reading from those
 * bytes. A glyph() call looks in the cache of its size first; on a miss it reserves a rectangle in
 * the atlas, renders the coverage and copies it into the alpha channel. Rectangles are packed in
 * rows from the top and are not given back.
 */
#include "engine/raster/font.h"

#include <algorithm>

#include "engine/core/log.h"
#include "stb_truetype.h"

namespace kiosa::raster {

namespace {
// An empty pixel to the right of and below each glyph keeps texture filtering from picking up its
// neighbour.
constexpr int kAtlasPadding = 1;
constexpr int kMaxPixelSize = 512;
constexpr int kInitialAtlasHeight = 64;

// Sizes out of range share the atlas of the nearest limit: 0 uses that of 1, and 600 that of 512.
int clampPixelSize(int size) { return std::clamp(size, 1, kMaxPixelSize); }
}  // namespace

// The texels start white with zero alpha, and glyph() later writes alpha alone, so the colour
// stays white at glyph edges too.
GlyphAtlas::GlyphAtlas(int width) : texture_(width, kInitialAtlasHeight, Rgba8{255, 255, 255, 0}) {}

bool GlyphAtlas::allocate(int width, int height, int& x, int& y) {
  const int w = width + kAtlasPadding, h = height + kAtlasPadding;
  // Too wide for even an empty row. Height has no such test, because the texture grows downwards.
  if (w > texture_.width()) return false;
  // The next row starts below the tallest glyph of this one, padding included.
  if (cursorX_ + w > texture_.width()) {
    cursorX_ = 0;
    cursorY_ += rowHeight_;
    rowHeight_ = 0;
  }
  const int needed = cursorY_ + h;
  if (needed > texture_.height()) {
    // Doubling keeps growth rare: when 150 rows are needed, 64 becomes 128 and then 256.
    int grown = texture_.height();
    while (grown < needed) grown *= 2;
    texture_.growHeight(grown, Rgba8{255, 255, 255, 0});
  }
  x = cursorX_;
  y = cursorY_;
  cursorX_ += w;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

Font::Font(Key, std::unique_ptr<MappedFile> file, std::string name)
    : file_(std::move(file)), info_(std::make_unique<stbtt_fontinfo>()), name_(std::move(name)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::loadFile(const std::string& path, int faceIndex) {
  std::unique_ptr<MappedFile> file = MappedFile::open(path);
  if (!file) {
    Log::error("Font file not found or empty: \"" + path + "\"");
    return nullptr;
  }
  const unsigned char* bytes = file->data();
  // A font file header takes 12 bytes, so a shorter file counts as having no faces. The offset
  // then stays -1 and the load fails below, as it does for a face index out of range.
  const int faces = file->size() >= 12 ? stbtt_GetNumberOfFonts(bytes) : 0;
  const int offset = faceIndex >= 0 && faceIndex < faces ? stbtt_GetFontOffsetForIndex(bytes, faceIndex) : -1;
  // Moving the unique_ptr leaves the MappedFile object where it is, so bytes stays valid for
  // stbtt_InitFont.
  auto font = std::make_shared<Font>(Key{}, std::move(file), path);
  if (offset < 0 || !stbtt_InitFont(font->info_.get(), bytes, offset)) {
    Log::error("Not a usable font file: \"" + path + "\" (face " + std::to_string(faceIndex) + ")");
    return nullptr;
  }
  if (!(stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f) > 0)) {
    Log::error("Font without a usable em size: \"" + path + "\"");
    return nullptr;
  }
  return font;
}

int Font::glyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

float Font::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), size); }

FontMetrics Font::metrics(float size) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
  const float s = scale(size);
  FontMetrics m;
  m.ascent = static_cast<float>(ascent) * s;
  // Font files count descent as negative below the baseline; flipping it lets the parts add up.
  // Ascent 800, descent -200 and gap 100 at scale 0.01 give 8 + 2 + 1 = 11.
  m.descent = static_cast<float>(-descent) * s;
  m.lineGap = static_cast<float>(lineGap) * s;
  m.lineHeight = m.ascent + m.descent + m.lineGap;
  return m;
}

float Font::advance(int glyph, float size) const {
  int advanceWidth = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), glyph, &advanceWidth, &leftBearing);
  return static_cast<float>(advanceWidth) * scale(size);
}

float Font::kerning(int leftGlyph, int rightGlyph, float size) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), leftGlyph, rightGlyph)) * scale(size);
}

GlyphAtlas& Font::atlas(int pixelSize) {
  SizeCache& cache = sizes_[pixelSize];
  // Eight glyph sizes wide, within limits: size 20 gets 256, size 100 gets 800 and size 512 gets
  // 2048.
  if (!cache.atlas) cache.atlas = std::make_unique<GlyphAtlas>(std::max(256, std::min(2048, pixelSize * 8)));
  return *cache.atlas;
}

const Texture& Font::atlasTexture(int pixelSize) { return atlas(clampPixelSize(pixelSize)).texture(); }

const AtlasGlyph& Font::glyph(int glyphIndex, int pixelSize) {
  pixelSize = clampPixelSize(pixelSize);
  GlyphAtlas& glyphAtlas = atlas(pixelSize);
  auto& glyphs = sizes_[pixelSize].glyphs;
  if (auto it = glyphs.find(glyphIndex); it != glyphs.end()) return it->second;

  AtlasGlyph g;
  const float s = scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info_.get(), glyphIndex, s, s, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // A glyph with an empty box, such as a space, takes neither branch and is cached without a
  // rectangle.
  if (w > 0 && h > 0 && glyphAtlas.allocate(w, h, g.x, g.y)) {
    g.width = w;
    g.height = h;
    g.offsetX = x0;
    g.offsetY = y0;
    // The scratch buffer is shared by all calls and the caches change here, so one Font must not
    // serve glyph() on two threads at once.
    scratch_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmap(info_.get(), scratch_.data(), w, h, w, s, s, glyphIndex);
    Texture& texture = glyphAtlas.pixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texture.at(g.x + x, g.y + y).a = scratch_[static_cast<size_t>(y) * w + x];
  } else if (w > 0 && h > 0) {
    Log::warning("Glyph " + std::to_string(glyphIndex) + " of \"" + name_ + "\" at size " +
                 std::to_string(pixelSize) + " does not fit the glyph atlas");
  }
  // A glyph that did not fit is cached as well, so its warning is logged once per size and not on
  // every draw.
  return glyphs.emplace(glyphIndex, g).first->second;
}

}  // namespace kiosa::raster
