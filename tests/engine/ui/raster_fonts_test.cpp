/*
 * Checks that text layout measures with real fonts just as the font chain itself does, and that
 * best fit and the fallback for unknown names behave on top of it. The fixture joins a font
 * registry to the library through a raster source, and the tests feed parsed text to one layout
 * engine. The parsed text is a shared member, overwritten by each parse.
 */
#include <gtest/gtest.h>

#include "engine/raster/font_registry.h"
#include "engine/ui/raster_fonts.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class RasterFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves SetUp at once and keeps the test body from running, so no test measures
    // without its font.
    if (registry.chain(kDefaultFontName)->empty()) GTEST_SKIP() << "the default font is not installed";
    fonts.setSource(std::make_shared<RasterFontSource>(registry));
  }
  float width(std::string_view text, int size, FontStyle style = FontStyle::Normal) {
    parseRichText(text, true, styled);
    TextSettings s;
    s.fontName = kDefaultFontName;
    s.fontSize = size;
    s.fontStyle = style;
    return engine.preferredWidth(styled, s, fonts);
  }
  raster::FontRegistry registry;
  FontLibrary fonts;
  TextLayoutEngine engine;
  StyledText styled;
};

TEST_F(RasterFonts, LayoutMeasuresAsTheRendererDraws) {
  const auto chain = registry.chain(kDefaultFontName);
  for (std::string_view s : {"Hello, World", "AVATAR Wavy", "\xE4\xB8\xAD\xE6\x96\x87 mixed"})
    EXPECT_FLOAT_EQ(width(s, 20), chain->measure(s, 20)) << s;
  EXPECT_GT(width("Bold", 20, FontStyle::Bold), width("Bold", 20));
  // The expected width swaps one word's style: the whole regular line, less the regular "Hi", plus
  // the bold "Hi".
  EXPECT_FLOAT_EQ(width("<b>Hi</b> there", 20), width("Hi there", 20) - width("Hi", 20) + width("Hi", 20, FontStyle::Bold));
}

TEST_F(RasterFonts, BestFitGivesTheSameSizeEveryRun) {
  parseRichText("Settings and more settings", true, styled);
  TextSettings s;
  s.fontName = kDefaultFontName;
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 60;
  TextLayout first, again;
  engine.layout(styled, s, fonts, {160, 60}, first);
  engine.layout(styled, s, fonts, {160, 60}, again);
  EXPECT_EQ(first.fontSize, again.fontSize);
  // Strict bounds show that the size was found by the search and not just clamped to 8 or 60.
  EXPECT_GT(first.fontSize, 8);
  EXPECT_LT(first.fontSize, 60);
  EXPECT_LE(first.height, 60);
}

TEST_F(RasterFonts, UnknownNamesFallBackToTheDefault) {
  LogCaptureLite log;
  parseRichText("abc", true, styled);
  TextSettings s;
  s.fontName = "NoSuchFont.ttf";
  s.fontSize = 20;
  // Both sides parse "abc" into the shared text, so the order in which the arguments are evaluated
  // does not matter.
  EXPECT_FLOAT_EQ(engine.preferredWidth(styled, s, fonts), width("abc", 20));
  EXPECT_EQ(log.warnings, 1);
}

}  // namespace
}  // namespace kiosa::ui::test
