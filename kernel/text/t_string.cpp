/*
 * Formats text in one buffer per thread, which keeps its capacity between calls, and hands the
 * caller a copy. A pattern holding "%s" is renumbered to "{0}", "{1}" and so on before composite
 * formatting. Byte sizes pick a unit and then take the same path.
 */
#include "kernel/text/t_string.h"

#include <cmath>

#include "kernel/text/composite_format.h"

namespace Zun {
namespace {

std::string& Builder() {
  thread_local std::string builder = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  return builder;
}

}  // namespace

void TString::CheckCachedStringBuilder() { (void)Builder(); }

std::string TString::ConvertFormat(std::string_view sLanguage) {
  std::string out;
  out.reserve(sLanguage.size() + 8);
  // Counting starts at 0 whatever numbers the text already holds, so "{0} %s" becomes "{0} {0}".
  int next = 0;
  for (std::size_t i = 0; i < sLanguage.size(); ++i) {
    if (sLanguage[i] == '%' && i + 1 < sLanguage.size() && sLanguage[i + 1] == 's') {
      out += '{';
      out += std::to_string(next++);
      out += '}';
      ++i;
    } else {
      out += sLanguage[i];
    }
  }
  return out;
}

std::string TString::format(std::string_view format, std::span<const FormatArg> args) {
  std::string& builder = Builder();
  builder.clear();
  if (format.find("%s") == std::string_view::npos) {
    AppendCompositeFormat(builder, format, args);
  } else {
    AppendCompositeFormat(builder, ConvertFormat(format), args);
  }
  return builder;
}

std::string TString::GetByteLengthString(int64_t byteLength) {
  if (byteLength < 1024) return format("{0} B", byteLength);
  struct Unit {
    int64_t upTo;
    int shift;
    const char* format;
  };
  static const Unit units[] = {
      {1048575LL, 10, "{0:F2} KB"},          {1073741823LL, 20, "{0:F2} MB"},
      {1099511627775LL, 30, "{0:F2} GB"},    {1125899906842623LL, 40, "{0:F2} TB"},
      {1152921504606846975LL, 50, "{0:F2} PB"},
  };
  // The first bound that holds the size picks the unit: 1536 is within 1048575 and is scaled by
  // 2^-10 to 1.5, so "1.50 KB"; 1048576 goes on to "1.00 MB".
  for (const Unit& u : units) {
    if (byteLength <= u.upTo) return format(u.format, static_cast<float>(byteLength) * std::ldexp(1.0f, -u.shift));
  }
  return format("{0:F2} EB", static_cast<float>(byteLength) * std::ldexp(1.0f, -60));
}

}  // namespace Zun
