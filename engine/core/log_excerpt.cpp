/*
 * Copies the text up to the byte limit, spells out its NUL bytes and appends the whole length when
 * something was left out.
 */
#include "engine/core/log_excerpt.h"

namespace kiosa {

std::string logExcerpt(std::string_view text, size_t maxBytes, size_t wholeLength) {
  if (wholeLength == std::string_view::npos) wholeLength = text.size();
  std::string_view shown = text;
  if (text.size() > maxBytes) {
    // Steps back over UTF-8 continuation bytes: for the bytes 61 C3 A9 and a limit of 2, the cut
    // moves to 1 and the result is "a... (3 bytes)".
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // inside a character
    shown = text.substr(0, cut);
  }
  std::string out;
  out.reserve(shown.size() + 32);
  for (char c : shown) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  if (shown.size() < wholeLength) out += "... (" + std::to_string(wholeLength) + " bytes)";
  return out;
}

}  // namespace kiosa
