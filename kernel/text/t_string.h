#pragma once
// The framework's text helpers: the "%s" renumbering, the formatter that the logger and the
// messages use, and readable byte sizes.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "kernel/text/format_arg.h"

namespace Zun {

class TString {
 public:
  /// Turns each "%s" into "{0}", "{1}", ... in order of appearance; numbered places already in
  /// the text are left as they are.
  static std::string ConvertFormat(std::string_view sLanguage);

  /// ConvertFormat, then composite formatting with the arguments. Uses this thread's builder.
  static std::string format(std::string_view format, std::span<const FormatArg> args);
  template <class... Args>
  static std::string format(std::string_view fmt, const Args&... args) {
    const FormatArg packed[] = {FormatArg(args)...};
    return format(fmt, std::span<const FormatArg>(packed, sizeof...(Args)));
  }

  /// "{0} B" below 1024, then "{0:F2} KB" ... "{0:F2} EB".
  static std::string GetByteLengthString(int64_t byteLength);

  /// Creates this thread's builder when absent.
  static void CheckCachedStringBuilder();
};

}  // namespace Zun
