#pragma once
// A label: text (with optional rich-text markup) in a font by name, laid out in the rectangle
// by alignment, wrapping, truncation and best fit. As a layout element it offers the width of its
// longest line and the height of its lines wrapped at the current width.

#include <cstdint>
#include <string>

#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace kiosa::ui {

class Text : public Graphic, public ILayoutElement {
 public:
  Text();

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& font() const { return font_; }
  void setFont(std::string fontName);
  int fontSize() const { return settings_.fontSize; }
  void setFontSize(int size);
  FontStyle fontStyle() const { return settings_.fontStyle; }
  void setFontStyle(FontStyle s);
  float lineSpacing() const { return settings_.lineSpacing; }
  void setLineSpacing(float s);
  bool supportRichText() const { return richText_; }
  void setSupportRichText(bool on);
  TextAnchor alignment() const { return settings_.alignment; }
  void setAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
  void setHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
  void setVerticalOverflow(VerticalWrapMode m);
  bool resizeTextForBestFit() const { return settings_.bestFit; }
  void setResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return settings_.minSize; }
  void setResizeTextMinSize(int size);
  int resizeTextMaxSize() const { return settings_.maxSize; }
  void setResizeTextMaxSize(int size);

  /// The text laid out in the current rectangle.
  const TextLayout& layout() const;
  /// The code points and styles the markup describes.
  const StyledText& styledText() const;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  /// Where a caret before shown code point `index` sits, in the rectangle's local space (y up):
  /// its x and the bottom and top of its line.
  struct CaretPlace {
    float x = 0, yMin = 0, yMax = 0;
  };
  CaretPlace caretPlace(uint32_t index) const;
  /// The caret index nearest to a local point.
  uint32_t caretIndexAt(Vec2 local) const;
  /// Draws a thin bar in the text's colour before shown code point `index`; -1 draws none.
  int caret() const { return caret_; }
  void setCaret(int index);

  void draw(DrawList& out, float groupAlpha) const override;

 private:
  void changed();
  TextSettings settings() const;
  float advanceAt(const TextRun& run, uint32_t i) const;
  void drawCaret(DrawList& out, float groupAlpha) const;

  std::string text_;
  std::string font_{kDefaultFontName};
  bool richText_ = true;
  int caret_ = -1;
  TextSettings settings_;
  // Caches, keyed by what they depend on.
  mutable TextLayoutEngine engine_;
  mutable StyledText styled_;
  mutable TextLayout layout_;
  mutable uint64_t version_ = 1;
  mutable uint64_t styledVersion_ = 0;
  mutable uint64_t layoutVersion_ = 0, layoutFonts_ = 0;
  mutable Vec2 layoutExtents_{-1, -1};
  mutable uint64_t preferredWidthVersion_ = 0, preferredWidthFonts_ = 0;
  mutable float preferredWidth_ = 0;
  mutable uint64_t preferredHeightVersion_ = 0, preferredHeightFonts_ = 0;
  mutable float preferredHeightWidth_ = -1, preferredHeight_ = 0;
};

/// The text package's label: the same label as Text under a kind of its own, so that code and
/// templates can tell the two packages' labels apart.
class TxpText final : public Text {};

}  // namespace kiosa::ui
