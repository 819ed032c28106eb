// Caret placement in a laid-out text: positions between code points, measured with the same
// advances and kerning as the layout.

#include <cmath>

#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {

float Text::advanceAt(const TextRun& run, uint32_t i) const {
  const StyledText& styled = styledText();
  const TextStyle& style = styled.styles[run.style];
  const TextMeasurer& m = UiSystem::get().fonts().measurer(
      font_, makeStyle(isBold(settings_.fontStyle) || style.bold, isItalic(settings_.fontStyle) || style.italic));
  const char32_t c = styled.chars[i] == '\t' ? U' ' : styled.chars[i];
  // The first code point of a run gets no kerning, just as the layout leaves it out when it sums a
  // run's width.
  return m.advance(c, run.size) + (i > run.begin ? m.kerning(styled.chars[i - 1], styled.chars[i], run.size) : 0);
}

// Walks the runs in order and adds advances from the start of the run that holds the index. The
// result is in local space, y up, so line tops are subtracted from yMax.
Text::CaretPlace Text::caretPlace(uint32_t index) const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const TextLayout& l = layout();
  const auto place = [&](const TextLine& line, float x) {
    return CaretPlace{r.xMin() + x, r.yMax() - line.top - line.height, r.yMax() - line.top};
  };
  // The run holding the index, else the end of the last run before it.
  const TextLine* lastLine = nullptr;
  const TextRun* lastRun = nullptr;
  for (const TextLine& line : l.lines) {
    for (uint32_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
      const TextRun& run = l.runs[i];
      // Both ends count, so an index shared by two runs resolves to the end of the earlier one. At
      // a wrap between two wide characters that is the end of the upper line.
      if (index >= run.begin && index <= run.end) {
        float x = run.x;
        for (uint32_t c = run.begin; c < index; ++c) x += advanceAt(run, c);
        return place(line, x);
      }
      // Trailing spaces belong to no run; an index among them, or past the end of the text, falls
      // back to the last run that ended before it.
      if (run.end <= index) lastLine = &line, lastRun = &run;
    }
  }
  if (lastRun) return place(*lastLine, lastRun->x + lastRun->width);
  // No text: where the first character would go.
  const float height = UiSystem::get().fonts().measurer(font_, FontStyle::Normal).lineHeight(settings_.fontSize) *
                       settings_.lineSpacing;
  // With a rectangle 100 high, a line height of 20 and middle alignment, top is 40 and the caret
  // spans yMax - 60 to yMax - 40.
  const float top = verticalFraction(settings_.alignment) * (r.height - height);
  return CaretPlace{r.xMin() + horizontalFraction(settings_.alignment) * r.width, r.yMax() - top - height,
                    r.yMax() - top};
}

uint32_t Text::caretIndexAt(Vec2 local) const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const TextLayout& l = layout();
  if (l.lines.empty()) return 0;
  const float fromTop = r.yMax() - local.y;
  const TextLine* line = &l.lines.front();
  // Takes the last line whose top is at or above the point. Points above the text stay with the
  // first line, points below it with the last.
  for (const TextLine& candidate : l.lines)
    if (fromTop >= candidate.top) line = &candidate;
  const float x = local.x - r.xMin();
  uint32_t best = 0;
  float bestDistance = INFINITY;
  for (uint32_t i = line->firstRun; i < line->firstRun + line->runCount; ++i) {
    const TextRun& run = l.runs[i];
    float at = run.x;
    // Tests one position more than the run has code points, so the caret can land after the last
    // one. The break comes before advanceAt(), which must not be asked about run.end.
    for (uint32_t c = run.begin;; ++c) {
      if (std::fabs(x - at) < bestDistance) bestDistance = std::fabs(x - at), best = c;
      if (c == run.end) break;
      at += advanceAt(run, c);
    }
  }
  return best;
}

void Text::setCaret(int index) {
  // The caret does not affect the layout, so changed() is not called. An index beyond the text is
  // kept and resolved by caretPlace().
  caret_ = index < -1 ? -1 : index;
}

void Text::drawCaret(DrawList& out, float groupAlpha) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  // The cast relies on draw() calling this only when caret_ is not negative.
  const CaretPlace p = caretPlace(static_cast<uint32_t>(caret_));
  const Mat4 m = rt->worldMatrix();
  const float scale = m.transformVector({0, 1, 0}).length();
  // Dividing by the scale keeps the bar's thickness independent of it: font size 28 at a uniform
  // scale of 2 gives half = 0.5 locally, a bar 2 wide after the transform. A zero scale skips the
  // division.
  const float half = scale > 0 ? 0.5f * std::fmax(1.0f, settings_.fontSize / 14.0f) / scale : 0.5f;
  DrawCommand& cmd = out.add(DrawKind::Solid);
  cmd.source = id();
  Color c = color() * tint();
  c.a *= groupAlpha;
  cmd.color = c;
  cmd.corners = {m.transformPoint({p.x - half, p.yMin, 0}).xy(), m.transformPoint({p.x - half, p.yMax, 0}).xy(),
                 m.transformPoint({p.x + half, p.yMax, 0}).xy(), m.transformPoint({p.x + half, p.yMin, 0}).xy()};
}

}  // namespace kiosa::ui
