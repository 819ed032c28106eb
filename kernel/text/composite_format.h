#pragma once
// Composite formatting: "{index[,alignment][:format]}" places filled from the arguments, "{{"
// and "}}" for literal braces. Numbers take the standard specifiers F (fixed), N (fixed with
// thousands separators), D (zero-padded integer), X / x (hexadecimal), E (scientific) and G
// (general), each with an optional precision ("F1", "x2"); other values ignore the format.
// Culture-free: the point is the decimal separator, the comma the thousands separator.

#include <span>
#include <string>
#include <string_view>

#include "kernel/text/format_arg.h"

namespace Zun {

/// Appends the formatted text to `out`. Raises FormatException for a malformed place or an index
/// past the arguments.
void AppendCompositeFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args);

/// The text of one argument under one format specifier ("" for the plain text form).
std::string FormatValue(const FormatArg& arg, std::string_view specifier);

}  // namespace Zun
