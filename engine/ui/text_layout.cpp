/*
 * Breaks styled text into lines and places them in a rectangle. breakLines() does the measuring
 * and leaves its result in the member vectors: per-character advances, kerning and sizes, and one
 * span per line. layout() may run it several times to find a best-fit size, then once more at the
 * chosen size, and builds lines and runs from those vectors. The preferred sizes use only the
 * returned totals, but overwrite the same vectors, so nothing in them outlives the next call.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/raster/control_characters.h"
#include "engine/ui/font_library.h"

namespace kiosa::ui {
namespace {

constexpr float kSlack = 1e-3f;  // room for rounding when comparing against the rectangle

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

void TextLayout::clear() {
  fontSize = 0;
  lines.clear();
  runs.clear();
  width = height = 0;
  truncated = false;
}

float TextLayoutEngine::lineHeight(const TextSettings& settings, FontLibrary& fonts, float size) const {
  // Measured in the normal style, so bold or italic text does not change the line height.
  return fonts.measurer(settings.fontName, FontStyle::Normal).lineHeight(size) * settings.lineSpacing;
}

TextLayoutEngine::Measure TextLayoutEngine::breakLines(const StyledText& text, const TextSettings& settings,
                                                       FontLibrary& fonts, float size, float wrapWidth) {
  const size_t n = text.chars.size();
  advances_.resize(n);
  kerns_.resize(n);
  sizes_.resize(n);
  const bool baseBold = isBold(settings.fontStyle), baseItalic = isItalic(settings.fontStyle);
  for (size_t i = 0; i < n; ++i) {
    const TextStyle& st = text.styles[text.styleOf[i]];
    // A size set by the markup wins over the base size, so best fit does not change such
    // characters.
    const float s = st.size > 0 ? st.size : size;
    const TextMeasurer& m = fonts.measurer(settings.fontName, makeStyle(baseBold || st.bold, baseItalic || st.italic));
    sizes_[i] = s;
    advances_[i] = m.advance(text.chars[i] == '\t' ? U' ' : text.chars[i], s);
    kerns_[i] = i > 0 && text.styleOf[i - 1] == text.styleOf[i] ? m.kerning(text.chars[i - 1], text.chars[i], s) : 0;
  }

  spans_.clear();
  Measure result;
  if (n == 0) return result;
  auto widthOf = [&](size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += advances_[i] + (i > begin ? kerns_[i] : 0);
    return w;
  };
  // Closes a line: trailing spaces are cut from the span and its width. A line left empty takes
  // the base size, so blank lines still have height.
  auto emit = [&](size_t begin, size_t end) {
    while (end > begin && isSpace(text.chars[end - 1])) --end;
    float maxSize = 0;
    for (size_t i = begin; i < end; ++i) maxSize = std::max(maxSize, sizes_[i]);
    const Span span{static_cast<uint32_t>(begin), static_cast<uint32_t>(end), widthOf(begin, end),
                    maxSize > 0 ? maxSize : size};
    spans_.push_back(span);
    result.width = std::max(result.width, span.width);
    result.height += lineHeight(settings, fonts, span.maxSize);
  };

  size_t lineStart = 0, breakAt = 0;  // breakAt: where a wrapped line may begin (0: nowhere yet)
  float lineWidth = 0;
  for (size_t i = 0; i < n; ++i) {
    const char32_t c = text.chars[i];
    if (c == '\n') {
      // The newline itself belongs to no span. Text ending in one yields a further, empty line
      // from the final emit.
      emit(lineStart, i);
      lineStart = i + 1;
      breakAt = 0;
      lineWidth = 0;
      continue;
    }
    if (c == '\t') {  // held the space width until now: the stop depends on the pen
      // Stored back into advances_ so that later width sums and the runs in layout() use the same
      // tab width.
      advances_[i] = raster::tabAdvance(lineWidth, advances_[i]);
      kerns_[i] = 0;
    }
    const bool wide = FixedMetrics::isWide(c);
    // A wide character may start a line without a space before it; the update at the end of the
    // loop also allows a break after it.
    if (wide && i > lineStart) breakAt = i;
    const float step = advances_[i] + (i > lineStart ? kerns_[i] : 0);
    // Spaces never cause a wrap; they hang over the edge and are trimmed. Requiring i > lineStart
    // leaves at least one character on each wrapped line, even at width 0.
    if (!isSpace(c) && i > lineStart && lineWidth + step > wrapWidth + kSlack) {
      if (breakAt > lineStart) {
        emit(lineStart, breakAt);
        lineStart = breakAt;
      } else {
        emit(lineStart, i);  // one word wider than the rectangle: break inside it
        lineStart = i;
        result.brokeWord = true;
      }
      breakAt = 0;
      // Characters already read after the break move to the new line and are measured again. With
      // advances of 10, no kerning and a width of 45, "ab cde" overflows at d: "ab" is emitted, c
      // carries over as 10, and d makes it 20.
      lineWidth = widthOf(lineStart, i);
    }
    // Not the step from above: if a wrap made this character the first of its line, its kerning no
    // longer counts.
    lineWidth += advances_[i] + (i > lineStart ? kerns_[i] : 0);
    if (isSpace(c) || wide) breakAt = i + 1;
  }
  emit(lineStart, n);
  return result;
}

void TextLayoutEngine::layout(const StyledText& text, const TextSettings& settings, FontLibrary& fonts, Vec2 extents,
                              TextLayout& out) {
  out.clear();
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  // At infinite width the overflow test never succeeds, so only newlines break lines.
  const float wrapWidth = wrap ? extents.x : std::numeric_limits<float>::infinity();
  float size = static_cast<float>(std::max(settings.fontSize, 0));
  if (settings.bestFit) {
    auto fits = [&](int s) {
      const Measure m = breakLines(text, settings, fonts, static_cast<float>(s), wrapWidth);
      return !m.brokeWord && m.width <= extents.x + kSlack && m.height <= extents.y + kSlack;
    };
    int lo = std::max(settings.minSize, 1), hi = std::max(settings.maxSize, lo);
    if (fits(hi)) {
      lo = hi;
    } else {
      // The largest size that fits; the minimum when none does.
      int best = lo;
      int a = lo, b = hi - 1;
      // Binary search, which relies on smaller sizes fitting whenever a larger one does. For sizes
      // 10 to 40 where 17 is the largest that fits, it tries 24, 16, 20, 18 and 17.
      while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (fits(mid)) {
          best = mid;
          a = mid + 1;
        } else {
          b = mid - 1;
        }
      }
      lo = best;
    }
    size = static_cast<float>(lo);
  }
  // Needed even after best fit, since the last size tried may not be the one chosen and the loop
  // below reads the vectors it left.
  breakLines(text, settings, fonts, size, wrapWidth);
  out.fontSize = size;

  const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
  const TextMeasurer& metrics = fonts.measurer(settings.fontName, FontStyle::Normal);
  float y = 0;
  for (const Span& span : spans_) {
    const float h = lineHeight(settings, fonts, span.maxSize);
    // The first line that crosses the bottom ends the layout, so a rectangle lower than one line
    // shows none.
    if (truncate && y + h > extents.y + kSlack) {
      out.truncated = true;
      break;
    }
    TextLine line;
    line.top = y;
    line.height = h;
    // The largest size on the line sets the baseline shared by all its runs.
    line.baseline = y + metrics.ascent(span.maxSize);
    line.width = span.width;
    // An overflowing line gives a negative difference: 120 wide in 100, centred, starts at -10 and
    // overhangs both sides equally.
    line.x = (extents.x - span.width) * horizontalFraction(settings.alignment);
    line.firstRun = static_cast<uint32_t>(out.runs.size());
    float x = line.x;
    for (uint32_t i = span.begin; i < span.end;) {
      TextRun run;
      run.begin = i;
      run.style = text.styleOf[i];
      run.size = sizes_[i];
      run.x = x;
      while (i < span.end && text.styleOf[i] == run.style) {
        // Kerning across a style change is zero, so the run widths add up to the span's width.
        run.width += advances_[i] + (i > run.begin ? kerns_[i] : 0);
        ++i;
      }
      run.end = i;
      x += run.width;
      out.runs.push_back(run);
    }
    line.runCount = static_cast<uint32_t>(out.runs.size()) - line.firstRun;
    out.lines.push_back(line);
    out.width = std::max(out.width, span.width);
    y += h;
  }
  out.height = y;
  // The kept height is known only now, so vertical alignment comes last: 60 of 100, middle, shifts
  // by 20. Runs hold no y and need no change.
  const float shift = (extents.y - out.height) * verticalFraction(settings.alignment);
  for (TextLine& line : out.lines) {
    line.top += shift;
    line.baseline += shift;
  }
}

float TextLayoutEngine::preferredWidth(const StyledText& text, const TextSettings& settings, FontLibrary& fonts) {
  return breakLines(text, settings, fonts, static_cast<float>(settings.fontSize), std::numeric_limits<float>::infinity())
      .width;
}

float TextLayoutEngine::preferredHeight(const StyledText& text, const TextSettings& settings, FontLibrary& fonts,
                                        float width) {
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  // Truncation plays no part here, so the height covers lines that layout() might drop.
  return breakLines(text, settings, fonts, static_cast<float>(settings.fontSize),
                    wrap ? width : std::numeric_limits<float>::infinity())
      .height;
}

}  // namespace kiosa::ui
