#pragma once
// Fonts by name for text layout. A FontSource (the renderer's fonts, through an adapter) answers
// for the names it knows; a name it does not know falls back to the built-in default
// "Arial.ttf", reported once. Without a source every font measures with FixedMetrics.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text_measurer.h"

namespace kiosa::ui {

inline constexpr std::string_view kDefaultFontName = "Arial.ttf";

class FontSource {
 public:
  virtual ~FontSource() = default;
  /// The measurer of a font in a style, or null when the name is unknown.
  virtual const TextMeasurer* find(std::string_view fontName, FontStyle style) = 0;
};

class FontLibrary {
 public:
  FontLibrary();

  /// Installs the source of fonts; null goes back to fixed metrics. Texts lay out again.
  void setSource(std::shared_ptr<FontSource> source);
  const TextMeasurer& measurer(std::string_view fontName, FontStyle style);
  /// Changes whenever the source changes, so cached layouts know to recompute.
  uint64_t generation() const { return generation_; }

 private:
  std::shared_ptr<FontSource> source_;
  FixedMetrics regular_;
  FixedMetrics bold_;
  std::vector<std::string> reported_;
  uint64_t generation_ = 1;
};

}  // namespace kiosa::ui
