/*
 * Tests font lookup and fallback, measuring, layout, the glyph atlas and UTF-8 decoding. The
 * registry turns a name into a chain of fonts; the chain shapes text into glyphs with advances,
 * which measure() adds up and layout() turns into quads pointing into an atlas. Several tests
 * measure at 2048 pixels, the font's units per em, so expected widths are the font's own whole
 * units. The machine must have Liberation Sans at the path below and a fallback font with Chinese
 * glyphs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/raster/font_registry.h"
#include "engine/raster/glyph_quad.h"
#include "engine/raster/utf8.h"
#include "support/raster_test_support.h"

namespace kiosa::raster {
namespace {

// Compared with Font::name(), so it has to match the path the registry opened character for
// character.
constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class FontTest : public ::testing::Test {
 protected:
  FontRegistry registry;
};

TEST_F(FontTest, DefaultFontHasArialMetrics) {
  const auto chain = registry.chain("Arial.ttf");
  ASSERT_FALSE(chain->empty());
  EXPECT_EQ(chain->fonts().front()->name(), kLiberationSans);
  // Arial-compatible vertical metrics in 2048 units per em: ascent 1854, descent 434, gap 67.
  const FontMetrics m = chain->metrics(2048);
  EXPECT_FLOAT_EQ(m.ascent, 1854);
  EXPECT_FLOAT_EQ(m.descent, 434);
  // The line height includes the gap: 2355 units, not the 2288 of ascent and descent alone.
  EXPECT_FLOAT_EQ(m.lineHeight, 1854 + 434 + 67);
  EXPECT_FLOAT_EQ(chain->metrics(20).ascent, 1854 * 20 / 2048.0f);
}

TEST_F(FontTest, AdvanceOfHelloSumsGlyphAdvances) {
  const auto chain = registry.chain("Arial.ttf");
  // H 1479, e 1139, l 455, l 455, o 1139 units; no kerning pairs among them.
  EXPECT_FLOAT_EQ(chain->measure("Hello", 2048), 1479 + 1139 + 455 + 455 + 1139);
  // The units add up to 4667, which is about 45.58 pixels at size 20. The tolerance allows for
  // rounding in a sum of scaled advances.
  EXPECT_NEAR(chain->measure("Hello", 20), 4667 * 20 / 2048.0f, 1e-4f);
  EXPECT_FLOAT_EQ(chain->measure("", 20), 0);
  // Measurement is a sum of shaped advances, so a split string measures the same in two parts.
  std::vector<ShapedGlyph> glyphs;
  chain->shape("Hello", 20, glyphs);
  // Stops the test here if shaping went wrong, because the spans below split the vector at index
  // 2.
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_FLOAT_EQ(FontChain::measure(std::span(glyphs).first(2)) + FontChain::measure(std::span(glyphs).subspan(2)),
                  chain->measure("Hello", 20));
}

TEST_F(FontTest, KerningIsAppliedBetweenPairsOfOneFont) {
  const auto chain = registry.chain("Arial.ttf");
  const Font& font = *chain->fonts().front();
  // Kerning is looked up by glyph index, not by character, and is already scaled to the given
  // size. A negative value pulls the pair together.
  const float kern = font.kerning(font.glyphIndex('A'), font.glyphIndex('V'), 100);
  EXPECT_LT(kern, 0);
  EXPECT_FLOAT_EQ(chain->measure("AV", 100), chain->measure("A", 100) + chain->measure("V", 100) + kern);
}

TEST_F(FontTest, CjkGlyphComesFromTheFallbackFont) {
  const auto chain = registry.chain("Arial.ttf");
  ASSERT_EQ(chain->fonts().size(), 2u);
  EXPECT_FALSE(chain->fonts()[0]->hasGlyph(U'中'));
  // The first font lacks the character, so the lookup has to move on to the second; the 'A' below
  // must stay with the first.
  Font* cjk = chain->fontFor(U'中');
  ASSERT_NE(cjk, nullptr);
  EXPECT_EQ(cjk, chain->fonts()[1].get());
  EXPECT_TRUE(cjk->hasGlyph(U'中'));
  EXPECT_EQ(chain->fontFor('A'), chain->fonts()[0].get());
  // Mixed text measures as the sum of its parts, each in its own font.
  EXPECT_FLOAT_EQ(chain->measure("A中", 20), chain->measure("A", 20) + chain->measure("中", 20));
  EXPECT_GT(chain->measure("中", 20), 15.0f);
  std::vector<GlyphQuad> quads;
  chain->layout("A中", 20, {0, 20}, quads);
  ASSERT_EQ(quads.size(), 2u);
  // The two glyphs come from different fonts and so from different atlases, which means one line
  // of text can need more than one texture.
  EXPECT_NE(quads[0].atlas, quads[1].atlas);
}

TEST_F(FontTest, GlyphQuadsSitOnTheBaselineAndReuseTheAtlas) {
  const auto chain = registry.chain("Arial.ttf");
  std::vector<GlyphQuad> quads;
  chain->layout("Hi\n", 32, {10, 40}, quads);
  ASSERT_EQ(quads.size(), 2u);  // the newline draws nothing
  // The origin's y of 40 is the baseline; one extra pixel is allowed for rounding and
  // antialiasing.
  EXPECT_LE(quads[0].y + quads[0].height, 41);      // H sits on the baseline
  // The expected top is 40 - 22.9, about 17.1.
  EXPECT_NEAR(quads[0].y, 40 - 0.716f * 32, 1.5f);  // cap height of Arial is 0.716 em
  EXPECT_GE(quads[1].x, quads[0].x + quads[0].width);
  const Texture* atlas = quads[0].atlas;
  std::vector<GlyphQuad> again;
  chain->layout("Hi", 32, {10, 40}, again);
  EXPECT_EQ(again[0].atlas, atlas);
  // The same source position in the same texture shows that the second layout found the glyph
  // already stored.
  EXPECT_EQ(again[0].sourceX, quads[0].sourceX);
  EXPECT_EQ(again[0].sourceY, quads[0].sourceY);
}

TEST_F(FontTest, AtlasGrowsWithoutMovingEarlierGlyphs) {
  auto font = registry.font("Arial.ttf");
  ASSERT_TRUE(font);
  const AtlasGlyph first = font->glyph(font->glyphIndex('A'), 48);
  // Colour and position are kept as copies, so they can be compared after the atlas has grown.
  const Rgba8 sample = font->atlasTexture(48).at(first.x + first.width / 2, first.y + first.height / 2);
  const int startHeight = font->atlasTexture(48).height();
  // Requests 350 code points at one size, enough to outgrow the starting height.
  for (char32_t c = 0x21; c < 0x17F; ++c) font->glyph(font->glyphIndex(c), 48);
  EXPECT_GT(font->atlasTexture(48).height(), startHeight);
  EXPECT_EQ(font->atlasTexture(48).at(first.x + first.width / 2, first.y + first.height / 2), sample);
}

TEST_F(FontTest, UnknownNameLogsAWarningAndUsesTheDefault) {
  testing::LogCapture log;
  // The name is shaped like a path but is not registered, so it gets the default font like any
  // other unknown name.
  const auto chain = registry.chain("../../etc/passwd");
  EXPECT_TRUE(log.contains(LogType::Warning, "Unknown font \"../../etc/passwd\""));
  ASSERT_FALSE(chain->empty());
  EXPECT_EQ(chain->fonts().front()->name(), kLiberationSans);
}

TEST_F(FontTest, MissingFontFileLogsAnErrorAndFallsBack) {
  testing::LogCapture log;
  // The capture starts before registration, so the error may come from registering or from the
  // first use.
  registry.registerFont("Gone", "/nonexistent/gone.ttf");
  const auto chain = registry.chain("Gone");
  EXPECT_TRUE(log.contains(LogType::Error, "/nonexistent/gone.ttf"));
  ASSERT_FALSE(chain->empty());
  EXPECT_EQ(chain->fonts().front()->name(), kLiberationSans);
  EXPECT_GT(chain->measure("Hello", 20), 0);
}

TEST_F(FontTest, FileThatIsNotAFontIsRejected) {
  testing::LogCapture log;
  const std::string notAFont = std::string(ZUN_SOURCE_DIR) + "/CMakeLists.txt";
  EXPECT_EQ(Font::loadFile(notAFont), nullptr);
  EXPECT_TRUE(log.contains(LogType::Error, "Not a usable font file"));
  EXPECT_EQ(Font::loadFile(kLiberationSans, 5), nullptr);  // no such face
}

TEST_F(FontTest, BoldStyleUsesTheBoldFace) {
  const auto regular = registry.chain("Arial.ttf");
  const auto bold = registry.chain("Arial.ttf", FontStyle::Bold);
  // Compares the shared pointers, so the bold chain must start with a different Font object.
  EXPECT_NE(bold->fonts().front(), regular->fonts().front());
  EXPECT_GT(bold->measure("Hello", 20), regular->measure("Hello", 20));
  EXPECT_EQ(registry.chain("Arial.ttf").get(), regular.get());  // cached
}

TEST(Utf8, DecodesValidAndReplacesMalformedSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // The number of replacements matters: C0 can never start a sequence, so C0 and AF are replaced
  // one by one, while E0 80 AF has the shape of a three-byte sequence and gives a single
  // replacement. A sequence cut short must not swallow the next character, so the z survives.
  const Case cases[] = {
      {"ascii", "Hi", U"Hi"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
      {"truncated then ascii", "\xE4\xB8z", U"\uFFFDz"},
      {"truncated at end", "\xF0\x9F", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    forEachCodepoint(c.bytes, [&](char32_t cp, size_t) { decoded += cp; });
    EXPECT_EQ(decoded, c.expected) << c.name;
  }
}

TEST_F(FontTest, ATabMovesToTheNextStopOfFourSpacesAndOtherControlsTakeNoRoom) {
  const auto chain = registry.chain("Arial.ttf");
  // At 2048 pixels: space 569, H 1479 units; a stop every 4 * 569 = 2276 from the line's start.
  constexpr float kStop = 4 * 569;
  // "HH" ends at 2958, past the stop at 2276, so its tab goes to 4552. Measuring adds lines up
  // instead of taking the widest: "H\nH\t" is 1479 for the first line plus 2276 for the second,
  // 3755 in all.
  struct Case {
    const char* text;
    float width;
  } cases[] = {
      {"\t", kStop},
      {"H\t", kStop},
      {"HH\t", 2 * kStop},         // 2958 is past the first stop
      {"\tH", kStop + 1479},
      {"H\nH\t", 1479 + kStop},   // a new line starts the stops again
      {"\x01H\x7f", 1479},          // kept as glyphs, no advance
  };
  for (const Case& c : cases) {
    // PrintToString escapes the control characters, so the trace stays readable.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_FLOAT_EQ(chain->measure(c.text, 2048), c.width);
  }
  std::vector<ShapedGlyph> glyphs;
  chain->shape("\x01H", 20, glyphs);
  EXPECT_EQ(glyphs.size(), 2u) << "a control character keeps its place";

  // Drawn at 20 pixels: the H after a tab starts at the stop (4 spaces of 5.557 px = 22.2 px).
  std::vector<GlyphQuad> plain, tabbed;
  chain->layout("H", 20, {0, 20}, plain);
  chain->layout("\tH", 20, {0, 20}, tabbed);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(tabbed.size(), 1u) << "the tab draws nothing";
  // Subtracting the plain position cancels the side bearing of H and leaves only the tab: 22.2
  // rounds to 22.
  EXPECT_EQ(tabbed[0].x - plain[0].x, static_cast<int>(std::lround(kStop * 20 / 2048.0f)));
}

}  // namespace
}  // namespace kiosa::raster
