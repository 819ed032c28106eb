#pragma once
// What text layout needs to know of a font: advances and line metrics at a size, in canvas
// units. The renderer's fonts provide it through an adapter; FixedMetrics is a deterministic
// stand-in that makes layout results exact in tests and headless runs.

namespace kiosa::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline bool isBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
inline bool isItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
inline FontStyle makeStyle(bool bold, bool italic) {
  return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  /// How far the pen moves after the code point (0 for control characters: text layout gives a
  /// tab its stop, four space widths apart).
  virtual float advance(char32_t codepoint, float size) const = 0;
  /// Extra pen movement between two code points (negative to tighten).
  virtual float kerning(char32_t left, char32_t right, float size) const {
    (void)left, (void)right, (void)size;
    return 0;
  }
  /// Distance between the baselines of two lines.
  virtual float lineHeight(float size) const = 0;
  /// Distance from the top of a line to its baseline.
  virtual float ascent(float size) const = 0;
};

/// Advance narrow x size for most code points and wide x size for East Asian wide ones;
/// line height lineHeight x size, ascent ascent x size. Bold advances are multiplied by `bold`.
/// Control characters take no room (text layout moves a tab to its stop).
class FixedMetrics : public TextMeasurer {
 public:
  struct Factors {
    float narrow = 0.5f;
    float wide = 1.0f;
    float lineHeight = 1.15f;
    float ascent = 0.9f;
  };
  FixedMetrics() = default;
  explicit FixedMetrics(Factors f, float boldFactor = 1) : f_(f), bold_(boldFactor) {}

  float advance(char32_t codepoint, float size) const override;
  float lineHeight(float size) const override { return f_.lineHeight * size; }
  float ascent(float size) const override { return f_.ascent * size; }

  /// CJK ideographs, kana, hangul, full-width forms and the like.
  static bool isWide(char32_t codepoint);

 private:
  Factors f_;
  float bold_ = 1;
};

}  // namespace kiosa::ui
