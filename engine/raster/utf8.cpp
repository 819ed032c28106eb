/*
 * Turns one UTF-8 sequence into a code point: the lead byte fixes the length and the smallest
 * value allowed, each continuation byte adds six bits, and the finished value is range-checked.
 */
#include "engine/raster/utf8.h"

namespace kiosa::raster {

char32_t decodeUtf8(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length;
  char32_t cp, minimum;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
  else {
    ++pos;  // stray continuation byte or invalid lead
    return kReplacementCharacter;
  }
  size_t i = pos + 1;
  for (int k = 1; k < length; ++k, ++i) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
      // For E2 82 41 this consumes two bytes, and 41 then decodes as "A".
      pos = i;  // truncated: the valid prefix is consumed, the next byte starts afresh
      return kReplacementCharacter;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  pos = i;
  // The bytes are already consumed here, so E0 80 80 (value 0, below 0x800) yields one replacement
  // for all three.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementCharacter;
  return cp;
}

}  // namespace kiosa::raster
