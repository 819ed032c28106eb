/*
 * Answers each request for a font and style in steps: the source's measurer for that name, the
 * source's default font, then built-in fixed metrics, so callers get a usable reference even with
 * no source.
 */
#include "engine/ui/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace kiosa::ui {

FontLibrary::FontLibrary() : regular_(), bold_(FixedMetrics::Factors{}, 1.2f) {}

void FontLibrary::setSource(std::shared_ptr<FontSource> source) {
  source_ = std::move(source);
  // A name missing from the old source may warn once more under the new one.
  reported_.clear();
  ++generation_;
}

const TextMeasurer& FontLibrary::measurer(std::string_view fontName, FontStyle style) {
  if (!source_) return isBold(style) ? bold_ : regular_;
  if (const TextMeasurer* m = source_->find(fontName, style)) return *m;
  if (std::find(reported_.begin(), reported_.end(), fontName) == reported_.end()) {
    reported_.emplace_back(fontName);
    Log::warning("Font '" + std::string(fontName) + "' is not installed; using " + std::string(kDefaultFontName) + ".");
  }
  if (const TextMeasurer* m = source_->find(kDefaultFontName, style)) return *m;
  return isBold(style) ? bold_ : regular_;
}

}  // namespace kiosa::ui
