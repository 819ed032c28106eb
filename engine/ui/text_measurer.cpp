/*
 * Estimates character widths from fixed narrow and wide factors instead of font data.
 */
#include "engine/ui/text_measurer.h"

#include "engine/raster/control_characters.h"

namespace kiosa::ui {

// Line breaking also uses this, to allow breaks around these characters.
bool FixedMetrics::isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FixedMetrics::advance(char32_t codepoint, float size) const {
  if (raster::isControlCharacter(codepoint)) return 0;
  // Width grows linearly with size, so doubling the size doubles the advance.
  return (isWide(codepoint) ? f_.wide : f_.narrow) * size * bold_;
}

}  // namespace kiosa::ui
