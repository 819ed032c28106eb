/*
 * Expands a format string by filling its numbered places with argument texts.
 * AppendCompositeFormat scans the format once, copies literal characters, and for each place reads
 * the index, alignment and specifier before it asks FormatValue for the text. FormatValue picks
 * FormatInteger or FormatReal by the type the argument holds, and these choose a layout from the
 * parsed specifier. Errors are raised as FormatException in the middle of the scan, so text
 * appended before the bad place stays in the output string.
 */
#include "kernel/text/composite_format.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kernel/base/exception.h"
#include "kernel/text/number_text.h"

namespace Zun {
namespace {

struct Specifier {
  char letter = 0;    // upper case; 0 for the plain text form
  bool lower = false; // the letter was given in lower case (matters for X)
  int precision = -1; // -1 when not given
};

// Splits a specifier into letter and precision: "x4" gives letter X, lower set and precision 4. An
// empty text leaves letter 0, the plain form.
Specifier ParseSpecifier(std::string_view text) {
  Specifier s;
  if (text.empty()) return s;
  char c = text.front();
  if (!std::isalpha(static_cast<unsigned char>(c))) throw FormatException("Format specifier '" + std::string(text) + "' is not supported.");
  s.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  s.lower = c != s.letter;
  std::string_view digits = text.substr(1);
  if (!digits.empty()) {
    int p = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
    // The whole rest must be digits, so "F1x" is refused because parsing stops at the x. The limit
    // of 99 also bounds what the fixed buffers below have to hold.
    if (error != std::errc() || end != digits.data() + digits.size() || p > 99)
      throw FormatException("Format specifier '" + std::string(text) + "' is not supported.");
    s.precision = p;
  }
  return s;
}

// Puts a comma after a digit when a multiple of three digits is left before the point.
// "-1234567.50" has 6 digits left after the 1 and 3 after the 4, giving "-1,234,567.50". The text
// must not be empty, as its first character is read.
std::string GroupThousands(const std::string& fixed) {
  std::size_t start = fixed.front() == '-' ? 1 : 0;
  std::size_t point = fixed.find('.');
  std::size_t intEnd = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (std::size_t i = start; i < intEnd; ++i) {
    out += fixed[i];
    std::size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + fixed.substr(intEnd);
}

template <class T>
std::string Fixed(T value, int precision) {
  if (std::isnan(value) || std::isinf(value)) return ToText(value);
  // The longest double has 309 integer digits; with a sign, the point and 99 decimals that makes
  // 410 characters, which fit.
  std::array<char, 512> buffer{};
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
  return std::string(buffer.data(), r.ptr);
}

// Works on the digits as text, so a large 64-bit integer loses nothing through a real type: "5"
// with precision 2 becomes "5.00".
std::string FixedInteger(const std::string& digits, int precision) {
  return precision > 0 ? digits + "." + std::string(static_cast<std::size_t>(precision), '0') : digits;
}

template <class T>
std::string Scientific(T value, int precision) {
  if (std::isnan(value) || std::isinf(value)) return ToText(value);
  std::array<char, 512> buffer{};
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, precision);
  std::string text(buffer.data(), r.ptr);
  // to_chars writes a sign and at least two exponent digits, which the fixed offsets below rely
  // on. The exponent is then padded to three: 1500 with precision 2 goes from "1.50e+03" to
  // "1.50E+003".
  std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  char sign = text[e + 1];
  std::string exponent = text.substr(e + 2);
  while (exponent.size() < 3) exponent = "0" + exponent;
  return mantissa + "E" + sign + exponent;
}

template <class T>
std::string General(T value, int precision) {
  // Without a precision the shortest round-trip text is used. Otherwise the precision counts
  // significant digits: 1234.5 with 2 gives "1.2E+03", whose exponent is not padded to three
  // digits as in Scientific.
  if (precision <= 0) return ToText(value);
  if (std::isnan(value) || std::isinf(value)) return ToText(value);
  std::array<char, 512> buffer{};
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
  std::string text(buffer.data(), r.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string Hex(uint64_t value, const Specifier& s) {
  std::array<char, 32> buffer{};
  auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16);
  std::string text(buffer.data(), r.ptr);
  if (!s.lower)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Precision is a minimum width and never cuts digits: 255 under "x4" gives "00ff", and under
  // "X1" still "FF".
  if (s.precision > static_cast<int>(text.size())) text.insert(0, static_cast<std::size_t>(s.precision) - text.size(), '0');
  return text;
}

template <class T>
std::string FormatInteger(T value, const Specifier& s) {
  std::string digits = ToText(value);
  switch (s.letter) {
    case 0:
    case 'G':
      return digits;
    case 'D': {
      // The sign is set aside so the zeros go between it and the digits: -7 under "D3" gives
      // "-007".
      bool negative = digits.front() == '-';
      std::string body = negative ? digits.substr(1) : digits;
      if (s.precision > static_cast<int>(body.size())) body.insert(0, static_cast<std::size_t>(s.precision) - body.size(), '0');
      return negative ? "-" + body : body;
    }
    case 'X':
      // The cast wraps a negative value modulo 2^64, so -1 prints as sixteen F digits.
      return Hex(static_cast<uint64_t>(value), s);
    case 'F':
      return FixedInteger(digits, s.precision < 0 ? 2 : s.precision);
    case 'N':
      return GroupThousands(FixedInteger(digits, s.precision < 0 ? 2 : s.precision));
    case 'E':
      return Scientific(static_cast<double>(value), s.precision < 0 ? 6 : s.precision);
    default:
      throw FormatException(std::string("Format specifier '") + s.letter + "' is not supported.");
  }
}

template <class T>
std::string FormatReal(T value, const Specifier& s) {
  switch (s.letter) {
    case 0:
      return ToText(value);
    case 'G':
      return General(value, s.precision);
    case 'F':
      return Fixed(value, s.precision < 0 ? 2 : s.precision);
    case 'N':
      return GroupThousands(Fixed(value, s.precision < 0 ? 2 : s.precision));
    case 'E':
      return Scientific(value, s.precision < 0 ? 6 : s.precision);
    // D and X end up here, as they apply to integers only.
    default:
      throw FormatException(std::string("Format specifier '") + s.letter + "' is not supported for real numbers.");
  }
}

[[noreturn]] void Malformed(std::string_view format) {
  throw FormatException("Format '" + std::string(format) + "' has a malformed place.");
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view specifier) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // The specifier is parsed in the numeric branches only, so an unknown one raises nothing
        // for an empty argument, a flag or a text.
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<V, bool>) {
          return ToText(v);
        } else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, uint64_t>) {
          return FormatInteger(v, ParseSpecifier(specifier));
        } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
          return FormatReal(v, ParseSpecifier(specifier));
        } else {
          return std::string(v);
        }
      },
      arg.Value());
}

// Neither the format nor a text argument may view the contents of `out`, because appending can
// move its buffer.
void AppendCompositeFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Malformed(format);
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // Doubled braces are tested before a place is read, so "{{0}}" comes out as the literal "{0}".
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A place: {index[,alignment][:format]}
    ++i;
    std::size_t indexStart = i;
    while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i == indexStart) Malformed(format);
    // strtoul needs a terminated string, hence the copy. An index too large for it becomes the
    // largest unsigned long, which the range check below turns into an exception.
    std::size_t index = std::strtoul(std::string(format.substr(indexStart, i - indexStart)).c_str(), nullptr, 10);
    while (i < n && format[i] == ' ') ++i;
    int alignment = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      bool left = i < n && format[i] == '-';
      if (left) ++i;
      std::size_t alignStart = i;
      while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
      if (i == alignStart) Malformed(format);
      alignment = std::atoi(std::string(format.substr(alignStart, i - alignStart)).c_str());
      if (left) alignment = -alignment;
      while (i < n && format[i] == ' ') ++i;
    }
    std::string_view specifier;
    if (i < n && format[i] == ':') {
      ++i;
      std::size_t specStart = i;
      while (i < n && format[i] != '}' && format[i] != '{') ++i;
      specifier = format.substr(specStart, i - specStart);
    }
    if (i >= n || format[i] != '}') Malformed(format);
    ++i;
    if (index >= args.size())
      throw FormatException("Format '" + std::string(format) + "' refers to argument " + std::to_string(index) +
                            " but " + std::to_string(args.size()) + " were given.");
    std::string text = FormatValue(args[index], specifier);
    // The width is a minimum counted in bytes; longer text is not cut. "{0,-6}" with "abc" appends
    // three blanks after it, "{0,6}" three before.
    auto width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() < width && alignment > 0) out.append(width - text.size(), ' ');
    out += text;
    if (text.size() < width && alignment < 0) out.append(width - text.size(), ' ');
  }
}

// Builds into its own string, so on an exception the caller gets no partial text.
std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  AppendCompositeFormat(out, format, args);
  return out;
}

}  // namespace Zun
