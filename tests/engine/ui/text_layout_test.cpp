/*
 * Checks rich text parsing, line breaking, alignment, truncation and best fit against fixed font
 * metrics, so expected values can be worked out by hand. Markup is parsed into styled text, the
 * engine turns that into lines and runs, and the tests inspect the result. Runs refer to
 * characters and styles by index into the styled text, which the fixture shares between calls. The
 * last tests swap in another font source and exercise the Text component.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

// Fixed metrics: advance 0.5 x size (1.0 for wide), bold x 1.2, line height 1.15 x size, ascent 0.9.
class TextLayoutTest : public ::testing::Test {
 protected:
  // The settings are taken by value, so forcing the font name here does not touch the caller's
  // copy. Each call replaces the shared styled text, which makes the run indices of earlier
  // layouts stale.
  TextLayout lay(std::string_view text, TextSettings s, Vec2 extents, bool rich = true) {
    parseRichText(text, rich, styled);
    s.fontName = kDefaultFontName;
    TextLayout out;
    engine.layout(styled, s, fonts, extents, out);
    return out;
  }
  static TextSettings sized(int size) {
    TextSettings s;
    s.fontSize = size;
    return s;
  }
  // Joins the characters of a line's runs. It must be called before the next parse, while the
  // shared text still belongs to this layout, and it narrows characters to one byte, so it suits
  // ASCII only.
  std::string lineText(const TextLayout& l, size_t line) {
    std::string out;
    const TextLine& tl = l.lines[line];
    for (uint32_t r = tl.firstRun; r < tl.firstRun + tl.runCount; ++r)
      for (uint32_t i = l.runs[r].begin; i < l.runs[r].end; ++i) out.push_back(static_cast<char>(styled.chars[i]));
    return out;
  }
  FontLibrary fonts;
  TextLayoutEngine engine;
  StyledText styled;
};

TEST_F(TextLayoutTest, WidthsComeFromAdvancesAndMarkupTakesNoRoom) {
  parseRichText("Hello", true, styled);
  TextSettings s = sized(20);
  s.fontName = kDefaultFontName;
  EXPECT_FLOAT_EQ(engine.preferredWidth(styled, s, fonts), 50);
  parseRichText("\xE4\xB8\xAD\xE6\x96\x87", true, styled);  // two wide ideographs
  EXPECT_FLOAT_EQ(engine.preferredWidth(styled, s, fonts), 40);
  parseRichText("<b>ab</b><color=#FF0000>cd</color>", true, styled);
  EXPECT_FLOAT_EQ(engine.preferredWidth(styled, s, fonts), 2 * 12 + 2 * 10);
  parseRichText("<b>ab</b>", false, styled);  // markup shown as text when rich text is off
  // All nine characters count, tags included, and none of them is bold.
  EXPECT_FLOAT_EQ(engine.preferredWidth(styled, s, fonts), 9 * 10);
}

TEST_F(TextLayoutTest, RunsCarryTheirStyles) {
  const TextLayout l = lay("x<b>ab</b><color=#FF000080>cd</color><size=40>e</size>", sized(20), {500, 100});
  ASSERT_EQ(l.lines.size(), 1u);
  // One run for each change of style: plain "x", bold "ab", coloured "cd" and large "e". The
  // second starts at 10, the advance of "x" at size 20.
  ASSERT_EQ(l.runs.size(), 4u);
  EXPECT_FALSE(styled.styles[l.runs[0].style].bold);
  EXPECT_TRUE(styled.styles[l.runs[1].style].bold);
  EXPECT_FLOAT_EQ(l.runs[1].x, 10);
  const TextStyle& red = styled.styles[l.runs[2].style];
  EXPECT_TRUE(red.hasColor);
  EXPECT_FLOAT_EQ(red.color.r, 1);
  EXPECT_FLOAT_EQ(red.color.a, 128.0f / 255);
  EXPECT_FLOAT_EQ(l.runs[3].size, 40);
  EXPECT_FLOAT_EQ(l.lines[0].height, 1.15f * 40);  // the line is as tall as its largest glyphs
  EXPECT_FLOAT_EQ(l.lines[0].baseline, 0.9f * 40);
}

TEST_F(TextLayoutTest, MalformedOrMismatchedTagsStayText) {
  // An opening tag is removed even if it is never closed, but a closing tag counts only when it
  // matches the innermost open one. In the last case </color> arrives while <b> is innermost and
  // stays as text, and </b> then closes normally. A colour with five digits or a size of zero is
  // not a tag.
  EXPECT_EQ(stripRichText("a<b>c</i>"), "ac</i>");
  EXPECT_EQ(stripRichText("<color=#12345>x</color>"), "<color=#12345>x</color>");
  EXPECT_EQ(stripRichText("<size=0>x"), "<size=0>x");
  EXPECT_EQ(stripRichText("1 < 2 <b>and</b> 3 > 2"), "1 < 2 and 3 > 2");
  EXPECT_EQ(stripRichText("<color=red><b>x</color></b>"), "x</color>");
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndAroundWideCharacters) {
  // Characters are 5 wide, so "aaaa bbbb" takes 45 of the 50 and adding " cc" would need 60. The
  // space at the break belongs to neither line.
  TextLayout l = lay("aaaa bbbb cc", sized(10), {50, 100});
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(lineText(l, 0), "aaaa bbbb");
  EXPECT_EQ(lineText(l, 1), "cc");
  EXPECT_FLOAT_EQ(l.lines[1].top, 11.5f);

  l = lay("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", sized(20), {45, 100});  // three ideographs, no spaces
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_FLOAT_EQ(l.lines[0].width, 40);
  EXPECT_FLOAT_EQ(l.lines[1].width, 20);

  l = lay("abcdefgh", sized(10), {22, 100});  // one word wider than the box breaks inside
  ASSERT_EQ(l.lines.size(), 2u);
  // Four letters take 20 of the 22, and a fifth would need 25.
  EXPECT_EQ(lineText(l, 0), "abcd");

  l = lay("a\n\nb", sized(10), {500, 100});
  // The empty line between the two breaks counts as a line.
  EXPECT_EQ(l.lines.size(), 3u);

  TextSettings overflow = sized(10);
  overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(lay("aaaa bbbb cc", overflow, {50, 100}).lines.size(), 1u);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
  TextSettings s = sized(10);
  // Lines are 11.5 high: two take 23 of the 25, and a third would need 34.5.
  const TextLayout cut = lay("a\nb\nc", s, {100, 25});
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_TRUE(cut.truncated);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  const TextLayout all = lay("a\nb\nc", s, {100, 25});
  EXPECT_EQ(all.lines.size(), 3u);
  EXPECT_FALSE(all.truncated);
  EXPECT_FLOAT_EQ(all.height, 34.5f);
}

struct AlignCase {
  TextAnchor anchor;
  float x, baseline;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << "anchor " << static_cast<int>(c.anchor); }

class Alignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheLineInTheRectangle) {
  TextSettings s = sized(10);  // "ab": 10 wide, line 11.5 high, baseline 9 below its top
  s.alignment = GetParam().anchor;
  const TextLayout l = lay("ab", s, {100, 50});
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_FLOAT_EQ(l.lines[0].x, GetParam().x);
  EXPECT_FLOAT_EQ(l.lines[0].baseline, GetParam().baseline);
}

// The line leaves 90 of the width and 38.5 of the height free. Left, centre and right put 0, half
// or all of the spare width before it, and upper, middle and lower do the same with the height.
// The baseline is 9 further down, so the middle row gives 19.25 + 9.
INSTANTIATE_TEST_SUITE_P(NineWays, Alignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 9},
                                           AlignCase{TextAnchor::UpperCenter, 45, 9},
                                           AlignCase{TextAnchor::UpperRight, 90, 9},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 19.25f + 9},
                                           AlignCase{TextAnchor::MiddleCenter, 45, 19.25f + 9},
                                           AlignCase{TextAnchor::MiddleRight, 90, 19.25f + 9},
                                           AlignCase{TextAnchor::LowerLeft, 0, 38.5f + 9},
                                           AlignCase{TextAnchor::LowerCenter, 45, 38.5f + 9},
                                           AlignCase{TextAnchor::LowerRight, 90, 38.5f + 9}));

TEST_F(TextLayoutTest, BestFitPicksTheLargestWholeSizeThatFits) {
  TextSettings s = sized(14);
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 40;
  // One line fits up to 13 (4.5 x size <= 60); two lines "aaaa" / "bbbb" fit up to 26 (2 x 1.15 x size <= 60).
  const TextLayout first = lay("aaaa bbbb", s, {60, 60});
  // Two lines need 59.8 at size 26 and 62.1 at 27, so 26 is the last that fits. The plain font
  // size of 14 does not limit the search.
  EXPECT_FLOAT_EQ(first.fontSize, 26);
  EXPECT_EQ(first.lines.size(), 2u);
  // A word is never broken to fit: one long word shrinks until it fits the width.
  EXPECT_FLOAT_EQ(lay("abcdefghij", s, {100, 100}).fontSize, 20);
  // Nothing fits: the minimum size, truncated.
  const TextLayout tiny = lay("abcdefghij", s, {20, 5});
  EXPECT_FLOAT_EQ(tiny.fontSize, 10);
  // The same input gives the same numbers every time.
  for (int i = 0; i < 3; ++i) {
    const TextLayout again = lay("aaaa bbbb", s, {60, 60});
    EXPECT_EQ(again.fontSize, first.fontSize);
    EXPECT_EQ(again.lines[1].baseline, first.lines[1].baseline);
    EXPECT_EQ(again.lines[1].width, first.lines[1].width);
  }
}

// Knows only the default font and returns null for other names, which makes the library fall back.
// The pointer refers to a member, so it is valid only as long as this source lives.
class FakeFonts : public FontSource {
 public:
  const TextMeasurer* find(std::string_view name, FontStyle) override {
    return name == kDefaultFontName ? &arial : nullptr;
  }
  FixedMetrics arial{FixedMetrics::Factors{0.6f, 1.0f, 1.2f, 1.0f}};
};

TEST_F(TextLayoutTest, UnknownFontFallsBackToTheDefaultAndIsReportedOnce) {
  test::LogCaptureLite log;
  fonts.setSource(std::make_shared<FakeFonts>());
  parseRichText("ab", true, styled);
  TextSettings s = sized(10);
  s.fontName = "Missing.ttf";
  // The advance factor of 0.6 gives 2 x 6 = 12, where the library's own metrics would give 10, so
  // the fallback must have asked this source again for the default font.
  EXPECT_FLOAT_EQ(engine.preferredWidth(styled, s, fonts), 12);
  // Repeats the lookup of the missing name, which must not add a second warning.
  engine.preferredWidth(styled, s, fonts);
  EXPECT_EQ(log.warnings, 1);
}

class TextComponent : public UiFixture {};

TEST_F(TextComponent, LaysOutInItsRectangleAndOffersPreferredSizes) {
  SceneObject* o = node("label", canvasObject, {0, 0, 50, 100});
  auto* text = o->addComponent<Text>();
  EXPECT_EQ(text->font(), "Arial.ttf");
  text->setFontSize(10);
  text->setText("aaaa bbbb cc");
  EXPECT_EQ(text->layout().lines.size(), 2u);
  // The preferred width ignores the rectangle: twelve characters of 5 on one line. The preferred
  // height depends on it: at a width of 50 the text wraps into two lines of 11.5.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 60);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 23);
  rectOf(o).setSizeDelta({100, 100});  // wider: one line
  // No frame has run since the resize, so the layout must notice the new width when it is asked
  // for.
  EXPECT_EQ(text->layout().lines.size(), 1u);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 11.5f);
}

}  // namespace
}  // namespace kiosa::ui::test
