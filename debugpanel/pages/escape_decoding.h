#pragma once
// Decoders that make stored and serialised texts readable on the debug pages. Both return UTF-8;
// a "\u" pair of surrogates becomes one character and a lone surrogate U+FFFD.

#include <string>
#include <string_view>

namespace Zun {

/// Backslash escapes as in regular-expression text: \n \t \r \f \v \a \e \b, up to three octal
/// digits, \xHH, \uHHHH, \cX (a control character from a letter); a backslash before a character
/// that is neither a letter nor a digit is dropped. A backslash before a letter or digit that
/// starts none of these, and one at the end, stays as it is.
std::string DecodeBackslashEscapes(std::string_view text);

/// Only "\uHHHH", also when its backslash was itself escaped ("\\uHHHH", as a JSON writer puts a
/// string holding a backslash and a u); everything else stays as it is.
std::string DecodeUnicodeEscapes(std::string_view text);

}  // namespace Zun
