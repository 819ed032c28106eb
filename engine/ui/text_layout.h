#pragma once
// Lays styled text out in a rectangle: lines broken at spaces (and around East Asian wide
// characters) when wrapping, whole lines dropped when truncating, each line aligned in the
// rectangle, and with best fit the largest whole font size in [minSize, maxSize] at which the text
// fits: every line within the width, no word broken inside, all lines within the height.
//
// Positions are measured from the rectangle's top-left corner: x to the right, y downward.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_measurer.h"

namespace kiosa::ui {

class FontLibrary;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  std::string_view fontName;
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};

/// A stretch of one line drawn in one style.
struct TextRun {
  uint32_t begin = 0, end = 0;  // code point indices into the styled text
  uint16_t style = 0;
  float x = 0;      // left edge of the run
  float width = 0;
  float size = 0;   // font size of the run
};

struct TextLine {
  uint32_t firstRun = 0, runCount = 0;
  float x = 0;         // left edge after alignment
  float width = 0;     // without trailing spaces
  float top = 0;       // top of the line box
  float height = 0;    // line height times line spacing
  float baseline = 0;  // y of the baseline
};

struct TextLayout {
  float fontSize = 0;  // the size used (after best fit)
  std::vector<TextLine> lines;
  std::vector<TextRun> runs;
  float width = 0;   // widest line
  float height = 0;  // all kept lines
  bool truncated = false;
  void clear();
};

class TextLayoutEngine {
 public:
  /// Lays `text` out in a rectangle of `extents`.
  void layout(const StyledText& text, const TextSettings& settings, FontLibrary& fonts, Vec2 extents,
              TextLayout& out);
  /// Width of the widest line without wrapping, at the settings' font size.
  float preferredWidth(const StyledText& text, const TextSettings& settings, FontLibrary& fonts);
  /// Height of all lines wrapped at `width` (when wrapping), at the settings' font size.
  float preferredHeight(const StyledText& text, const TextSettings& settings, FontLibrary& fonts, float width);

 private:
  struct Span {
    uint32_t begin, end;
    float width;
    float maxSize;
  };
  struct Measure {
    float height = 0;
    float width = 0;
    bool brokeWord = false;
  };
  Measure breakLines(const StyledText& text, const TextSettings& settings, FontLibrary& fonts, float size,
                     float wrapWidth);
  float lineHeight(const TextSettings& settings, FontLibrary& fonts, float size) const;

  std::vector<float> advances_;
  std::vector<float> kerns_;  // kerning before each code point (within one style)
  std::vector<float> sizes_;
  std::vector<Span> spans_;
};

}  // namespace kiosa::ui
