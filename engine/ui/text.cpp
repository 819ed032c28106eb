/*
 * Holds a label's text and style, and turns them into draw commands. Setters bump version_ through
 * changed() and compute nothing; styledText(), layout() and the preferred sizes recompute when
 * asked, if the version or another input they recorded has moved on. draw() walks the lines and
 * runs of the layout, looks up each run's characters and style in the styled text, and emits one
 * command per run.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace kiosa::ui {
namespace {
FontLibrary& fonts() { return UiSystem::get().fonts(); }
}  // namespace

Text::Text() : Graphic(Color{50.0f / 255, 50.0f / 255, 50.0f / 255, 1}) {}

// Makes every cache stale at once, since each compares its recorded version with this one.
// version_ starts at 1 and the recorded versions at 0, so the first query always computes.
void Text::changed() {
  ++version_;
  markLayoutDirty();
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

void Text::setFont(std::string fontName) {
  font_ = fontName.empty() ? std::string(kDefaultFontName) : std::move(fontName);
  changed();
}

void Text::setFontSize(int size) {
  if (size < 0) {
    Log::error("Text '" + name() + "': font size " + std::to_string(size) + " is negative; using 0.");
    size = 0;
  }
  settings_.fontSize = size;
  changed();
}

void Text::setFontStyle(FontStyle s) { settings_.fontStyle = s; changed(); }
void Text::setLineSpacing(float s) { settings_.lineSpacing = s; changed(); }
void Text::setSupportRichText(bool on) { richText_ = on; changed(); }
void Text::setAlignment(TextAnchor a) { settings_.alignment = a; changed(); }
void Text::setHorizontalOverflow(HorizontalWrapMode m) { settings_.horizontalOverflow = m; changed(); }
void Text::setVerticalOverflow(VerticalWrapMode m) { settings_.verticalOverflow = m; changed(); }
void Text::setResizeTextForBestFit(bool on) { settings_.bestFit = on; changed(); }
// Nothing here keeps the minimum below the maximum; the layout raises the maximum to the minimum
// when they cross.
void Text::setResizeTextMinSize(int size) { settings_.minSize = std::max(size, 1); changed(); }
void Text::setResizeTextMaxSize(int size) { settings_.maxSize = std::max(size, 1); changed(); }

// fontName is a string_view, so it is pointed at font_ in a fresh copy on each call. A view kept
// in settings_ could dangle once setFont() replaced the string.
TextSettings Text::settings() const {
  TextSettings s = settings_;
  s.fontName = font_;
  return s;
}

const StyledText& Text::styledText() const {
  if (styledVersion_ != version_) {
    parseRichText(text_, richText_, styled_);
    styledVersion_ = version_;
  }
  return styled_;
}

const TextLayout& Text::layout() const {
  const RectTransform* rt = rectTransform();
  const Vec2 extents = rt ? rt->rect().size() : Vec2{};
  FontLibrary& f = fonts();
  // The rectangle can change without passing through a setter here, so its size is part of the key
  // alongside the version and font generation.
  if (layoutVersion_ != version_ || layoutFonts_ != f.generation() || layoutExtents_ != extents) {
    engine_.layout(styledText(), settings(), f, extents, layout_);
    layoutVersion_ = version_;
    layoutFonts_ = f.generation();
    layoutExtents_ = extents;
  }
  return layout_;
}

float Text::preferredWidth() const {
  FontLibrary& f = fonts();
  // The rectangle is not in this key because the preferred width is measured without wrapping.
  if (preferredWidthVersion_ != version_ || preferredWidthFonts_ != f.generation()) {
    preferredWidth_ = engine_.preferredWidth(styledText(), settings(), f);
    preferredWidthVersion_ = version_;
    preferredWidthFonts_ = f.generation();
  }
  return preferredWidth_;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  const float width = rt ? rt->rect().width : 0;
  FontLibrary& f = fonts();
  if (preferredHeightVersion_ != version_ || preferredHeightFonts_ != f.generation() || preferredHeightWidth_ != width) {
    preferredHeight_ = engine_.preferredHeight(styledText(), settings(), f, width);
    preferredHeightVersion_ = version_;
    preferredHeightFonts_ = f.generation();
    preferredHeightWidth_ = width;
  }
  return preferredHeight_;
}

void Text::draw(DrawList& out, float groupAlpha) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const TextLayout& l = layout();
  const StyledText& styled = styledText();
  const Rect r = rt->rect();
  const Mat4 m = rt->worldMatrix();
  // Length of the transformed unit up vector, that is the vertical world scale: font size 14 under
  // a scale of 2 is emitted as 28.
  const float scale = m.transformVector({0, 1, 0}).length();
  const bool baseBold = isBold(settings_.fontStyle), baseItalic = isItalic(settings_.fontStyle);
  uint32_t fontAt = 0;
  bool fontStored = false;
  for (const TextLine& line : l.lines) {
    for (uint32_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
      const TextRun& run = l.runs[i];
      const TextStyle& style = styled.styles[run.style];
      // The font name is stored once per call and shared by all runs; a text without runs stores
      // nothing.
      if (!fontStored) {
        fontAt = out.store(font_);
        fontStored = true;
      }
      DrawCommand& cmd = out.add(DrawKind::Text);
      cmd.source = id();
      cmd.fontBegin = fontAt;
      cmd.fontLength = static_cast<uint32_t>(font_.size());
      std::string& arena = out.stringArena();
      // Text is referenced by offset and byte length, which stay valid when the arena grows. The
      // length counts UTF-8 bytes, not code points: "é" as one code point adds 2.
      cmd.textBegin = static_cast<uint32_t>(arena.size());
      for (uint32_t c = run.begin; c < run.end; ++c) appendUtf8(arena, styled.chars[c]);
      cmd.textLength = static_cast<uint32_t>(arena.size()) - cmd.textBegin;
      cmd.fontSize = run.size * scale;
      cmd.bold = baseBold || style.bold;
      cmd.italic = baseItalic || style.italic;
      // Layout y runs down from the top edge while local y runs up, hence the subtraction: yMax 50
      // and baseline 12 give y = 38.
      cmd.origin = m.transformPoint({r.xMin() + run.x, r.yMax() - line.baseline, 0}).xy();
      cmd.penStart = (run.x - line.x) * scale;
      // A colour from the markup replaces the label's own, but tint and group alpha still apply to
      // it.
      Color c = style.hasColor ? style.color * tint() : color() * tint();
      c.a *= groupAlpha;
      cmd.color = c;
      // Bottom-left, top-left, top-right, bottom-right. The box spans the whole line height, even
      // for a run in a smaller size.
      cmd.corners = {m.transformPoint({r.xMin() + run.x, r.yMax() - line.top - line.height, 0}).xy(),
                     m.transformPoint({r.xMin() + run.x, r.yMax() - line.top, 0}).xy(),
                     m.transformPoint({r.xMin() + run.x + run.width, r.yMax() - line.top, 0}).xy(),
                     m.transformPoint({r.xMin() + run.x + run.width, r.yMax() - line.top - line.height, 0}).xy()};
    }
  }
  if (caret_ >= 0) drawCaret(out, groupAlpha);
}

}  // namespace kiosa::ui
