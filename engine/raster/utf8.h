#pragma once
// UTF-8 decoding that never fails: malformed input becomes U+FFFD, one per bad sequence.

#include <cstddef>
#include <string_view>

namespace kiosa::raster {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point starting at `pos` and moves `pos` past it. Overlong forms, surrogates,
/// values above U+10FFFF and truncated sequences decode as U+FFFD and consume the bytes that
/// belonged to the bad sequence (at least one). Requires pos < text.size().
char32_t decodeUtf8(std::string_view text, size_t& pos);

/// Calls f(codepoint, byteOffset) for each code point of `text`.
template <class F>
void forEachCodepoint(std::string_view text, F&& f) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t cp = decodeUtf8(text, pos);
    f(cp, start);
  }
}

}  // namespace kiosa::raster
