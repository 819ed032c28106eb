/*
 * Converts numbers and flags to text and back without using the locale. Real numbers go through
 * RealText, which takes the shortest digits from to_chars and places the point or exponent itself,
 * with a threshold given by each ToText overload. Number parsing goes through ParseNumber, which
 * reports failure as an empty optional and raises no exception.
 */
#include "kernel/text/number_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Zun {
namespace {

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

/// Drops a leading "+" (from_chars accepts only "-").
std::string_view WithoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it instead of reading
  // -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = WithoutPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used: "12abc" stops early and fails, as does "1.5" read as an integer.
  // A value out of range for T, such as 2147483648 for int32_t, fails through the error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// Lays out the shortest round-trip digits of a real number.
template <class T>
std::string RealText(T value, int scientificFrom) {
  // NaN and the infinities must leave first, because to_chars writes them without the 'e' searched
  // for below.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  std::array<char, 64> buffer{};
  // With no precision given, to_chars yields the shortest digits that read back: 1234.5 gives
  // "1.2345e+03", hence digits "12345" and exponent 3.
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  std::string_view sci(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

  std::string out = negative ? "-" : "";
  // For example, 0.00001234 has digits "1234" and exponent -5, so it becomes "1.234E-05".
  if (exponent < -4 || exponent >= scientificFrom) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) out += '0';
    out += std::to_string(std::abs(exponent));
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    // 0.0025 has exponent -3, so two zeros go between the point and "25".
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  auto intDigits = static_cast<std::size_t>(exponent + 1);
  // The digits end at or before the point, so zeros fill the rest: 1200 has digits "12" and four
  // integer places.
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
    return out;
  }
  out.append(digits, 0, intDigits);
  out += '.';
  out.append(digits, intDigits, std::string::npos);
  return out;
}

}  // namespace

std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(int64_t value) { return std::to_string(value); }
std::string ToText(uint64_t value) { return std::to_string(value); }
std::string ToText(double value) { return RealText(value, 15); }
// The value stays a float so that 0.1f gives "0.1"; widened to double it would show extra digits.
std::string ToText(float value) { return RealText(value, 7); }

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  auto equalsNoCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    // Only the input is lowered, so the words compared against must be lower case.
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseNumber<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

}  // namespace Zun
