#pragma once
// Culture-free text forms of numbers and flags, and their parsing: the point as decimal
// separator, no grouping, never the C++ locale.
//
// Text forms: a flag is "True" / "False"; an integer its decimal digits; a real number the
// shortest text that reads back as the same value of its own type, in scientific form
// ("1E+15", "1.5E-07") when its decimal exponent is below -4 or at least 15 (7 for float).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zun {

std::string ToText(bool value);
std::string ToText(int64_t value);
std::string ToText(uint64_t value);
std::string ToText(double value);
std::string ToText(float value);

/// Case-insensitive "true" / "false", blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);
/// Decimal integers with an optional sign, blanks around allowed; nothing on overflow.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Fixed or scientific decimal text with an optional sign, blanks around allowed.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace Zun
