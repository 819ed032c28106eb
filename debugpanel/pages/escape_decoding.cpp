#include "debugpanel/pages/escape_decoding.h"

#include <optional>

#include "engine/ui/utf8.h"

namespace Zun {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of `count` hex digits at `at`, or nothing.
std::optional<char32_t> Hex(std::string_view s, size_t at, size_t count) {
  if (at + count > s.size()) return std::nullopt;
  char32_t v = 0;
  for (size_t i = at; i < at + count; ++i) {
    const int d = HexDigit(s[i]);
    if (d < 0) return std::nullopt;
    v = v * 16 + char32_t(d);
  }
  return v;
}

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

/// Reads the escapes "\uHHHH" starting at `at` (the backslash, `slashes` of them) as one
/// character, pairing surrogates; returns the length read, 0 when there is no "\u" escape there.
size_t UnicodeEscape(std::string_view s, size_t at, size_t slashes, std::string& out) {
  const size_t u = at + slashes;
  if (u >= s.size() || s[u] != 'u') return 0;
  const std::optional<char32_t> unit = Hex(s, u + 1, 4);
  if (!unit) return 0;
  size_t length = slashes + 5;
  char32_t codepoint = *unit;
  if (IsHighSurrogate(*unit)) {
    // The low half must follow with the same number of backslashes.
    const size_t next = at + length;
    // Four digits were just read, so next is at most s.size() and substr cannot throw; at the end
    // of the text it gives an empty view, which does not match.
    const bool slashesMatch = s.substr(next, slashes) == s.substr(at, slashes);
    const std::optional<char32_t> low = slashesMatch && next + slashes < s.size() && s[next + slashes] == 'u'
                                            ? Hex(s, next + slashes + 1, 4)
                                            : std::nullopt;
    if (low && IsLowSurrogate(*low)) {
      // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      codepoint = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
      length += slashes + 5;
    } else {
      // The length stays that of the high half alone, so whatever follows it is decoded on its
      // own.
      codepoint = 0xFFFD;
    }
  } else if (IsLowSurrogate(*unit)) {
    codepoint = 0xFFFD;
  }
  kiosa::ui::appendUtf8(out, codepoint);
  return length;
}

}  // namespace

std::string DecodeBackslashEscapes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[i + 1];
    if (const size_t n = UnicodeEscape(s, i, 1, out)) {
      i += n - 1;
      continue;
    }
    char simple = 0;
    switch (c) {
      case 'n': simple = '\n'; break;
      case 't': simple = '\t'; break;
      case 'r': simple = '\r'; break;
      case 'f': simple = '\f'; break;
      case 'v': simple = '\v'; break;
      case 'a': simple = '\a'; break;
      case 'e': simple = '\x1b'; break;
      case 'b': simple = '\b'; break;
      default: break;
    }
    if (simple) {
      out += simple;
      ++i;
    } else if (c >= '0' && c <= '7') {
      char32_t v = 0;
      size_t j = i + 1;
      // Takes at most three digits: "\101" is 1 * 64 + 0 * 8 + 1 = 65, the letter A. j ends one
      // past the last digit used.
      for (; j < s.size() && j < i + 4 && s[j] >= '0' && s[j] <= '7'; ++j) v = v * 8 + char32_t(s[j] - '0');
      kiosa::ui::appendUtf8(out, v);
      i = j - 1;
    } else if (c == 'x' && Hex(s, i + 2, 2)) {
      // The two digits name a code point, not a raw byte: "\xE9" is written as the two UTF-8 bytes
      // of U+00E9.
      kiosa::ui::appendUtf8(out, *Hex(s, i + 2, 2));
      i += 3;
    } else if (c == 'c' && i + 2 < s.size() && ((s[i + 2] >= 'a' && s[i + 2] <= 'z') || (s[i + 2] >= 'A' && s[i + 2] <= 'Z'))) {
      // The low five bits are the same for both cases: c (0x63) and C (0x43) both give 3.
      out += char(s[i + 2] & 0x1F);
      i += 2;
    } else if (IsLetterOrDigit(c)) {
      out += '\\';  // starts no escape: kept as it is
    } else {
      out += c;  // an escaped punctuation or space: the backslash goes
      ++i;
    }
  }
  return out;
}

std::string DecodeUnicodeEscapes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\') {
      const size_t slashes = i + 1 < s.size() && s[i + 1] == '\\' ? 2 : 1;
      if (const size_t n = UnicodeEscape(s, i, slashes, out)) {
        i += n - 1;
        continue;
      }
      // The pair is copied and skipped as a whole; otherwise its second backslash could be taken
      // for the start of an escape of its own.
      if (slashes == 2) {
        out += "\\\\";
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace Zun
