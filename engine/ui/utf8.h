#pragma once
// UTF-8 decoding and encoding for text layout. Malformed bytes decode as U+FFFD, one per byte.

#include <string>
#include <string_view>

namespace kiosa::ui {

/// Decodes the code point at `pos` and advances `pos` past it.
char32_t decodeUtf8(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace kiosa::ui
