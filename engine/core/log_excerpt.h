#pragma once
// Outside text (a host message, a file's line) as a log line shows it, so that no text of any
// size or content can flood or cut the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace kiosa {

/// Whole when `text` holds at most `maxBytes` bytes, else its first bytes (cut at a character
/// boundary) and its length: "abc... (1048577 bytes)". NUL bytes are shown as "\0".
/// `wholeLength`, when given, is the length of the text that `text` was cut from.
std::string logExcerpt(std::string_view text, std::size_t maxBytes = 1024,
                       std::size_t wholeLength = std::string_view::npos);

}  // namespace kiosa
