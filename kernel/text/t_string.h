#pragma once
// The framework's text helpers: the "%s" renumbering, the formatter that the logger and the
// messages use, readable byte sizes, and the two conversions ToJson and ToType, the only path by
// which framework values become text and back.
//
// ToJson: nothing gives ""; a flag "true" / "false"; a number its culture-free text; a text itself,
// unquoted; an enumeration value its member's name; a registered object, list or map its compact
// JSON (fields, then read-write properties; enumerations inside by name).
// ToType: bool, int, long, float and double are parsed (flags case-insensitively); a text is taken
// as it is; an enumeration its member's name or its integer (older saves); the general object type
// gets the text back; anything else is read as JSON, where a text property holding "-" reads as
// null. Malformed
// JSON is logged at Fatal and read once more from an unwrapped copy (a document sent inside a JSON
// string), after an Info line "ParseJson-result:" and the result; a second failure raises
// ParseException. ToType<T> of an empty text is T's default value, except for a text.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/rt/json_mapping.h"
#include "engine/rt/registry.h"
#include "engine/rt/type_info.h"
#include "engine/rt/value.h"
#include "kernel/base/exception.h"
#include "kernel/text/format_arg.h"
#include "kernel/text/number_text.h"

namespace Zun {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

/// The logged steps of the JSON retry (they go through zun::log()).
void LogJsonFailure(const std::exception& failure);
void LogJsonRetryResult(const std::string& resultText);
[[noreturn]] void ThrowNotParsed(std::string_view text, const char* typeName);
/// An enum value as its member's name (the integer when the registry names none).
std::string EnumText(std::type_index type, int64_t value);
/// A member name or an integer; raises ParseException for anything else.
int64_t EnumFromText(std::type_index type, std::string_view text);
/// The framework's JSON reading: a text property holding "-" reads as null.
inline kiosa::rt::JsonOptions ReadOptions() {
  kiosa::rt::JsonOptions o;
  o.dashTextIsNull = true;
  return o;
}
}  // namespace detail

/// The JSON text of a host value, with a JSON string giving the string itself, unquoted.
std::string JsonValueText(const kiosa::rt::Json& value);
/// The retry copy: \" becomes ", one pair of enclosing quotes goes, and a quote directly before
/// an opening or after a closing bracket or brace is dropped.
std::string UnwrapJsonText(std::string_view text);

class TString {
 public:
  /// Turns each "%s" into "{0}", "{1}", ... in order of appearance; numbered places already in
  /// the text are left as they are.
  static std::string ConvertFormat(std::string_view sLanguage);

  /// ConvertFormat, then composite formatting with the arguments. Uses this thread's builder.
  static std::string format(std::string_view format, std::span<const FormatArg> args);
  template <class... Args>
  static std::string format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return format(fmt, std::span<const FormatArg>());
    } else {
      const FormatArg packed[] = {FormatArg(args)...};
      return format(fmt, std::span<const FormatArg>(packed, sizeof...(Args)));
    }
  }

  /// "{0} B" below 1024, then "{0:F2} KB" ... "{0:F2} EB".
  static std::string GetByteLengthString(int64_t byteLength);

  /// Creates this thread's builder when absent.
  static void CheckCachedStringBuilder();

  // ---- conversions ----

  static std::string ToJson(const kiosa::rt::Value& obj);

  template <class T>
  static std::string ToJson(const T& obj) {
    using namespace kiosa::rt;
    if constexpr (std::is_same_v<T, bool>) {
      return obj ? "true" : "false";
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      return ToText(static_cast<int64_t>(obj));
    } else if constexpr (std::is_integral_v<T>) {
      return ToText(static_cast<uint64_t>(obj));
    } else if constexpr (std::is_floating_point_v<T>) {
      return ToText(obj);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(obj));
    } else if constexpr (std::is_enum_v<T>) {
      return detail::EnumText(typeid(T), static_cast<int64_t>(obj));
    } else if constexpr (std::is_same_v<T, Json>) {
      return writeJson(obj);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
      return obj ? toJsonText(registry(), *obj) : std::string();
    } else {
      return toJsonText(registry(), obj);
    }
  }

  /// Reads a value of a type known at run time (host callback arguments).
  static kiosa::rt::Value ToType(std::string_view json, const kiosa::rt::TypeInfo& objectType);

  template <class T>
  static T ToType(std::string_view json) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(json);
    } else {
      if (json.empty()) return T{};
      return FromText<T>(json);
    }
  }

 private:
  template <class T>
  static T FromText(std::string_view text) {
    using namespace kiosa::rt;
    if constexpr (std::is_same_v<T, bool>) {
      if (auto v = ParseBool(text)) return *v;
      detail::ThrowNotParsed(text, "bool");
    } else if constexpr (std::is_same_v<T, int32_t>) {
      if (auto v = ParseInt32(text)) return *v;
      detail::ThrowNotParsed(text, "int");
    } else if constexpr (std::is_same_v<T, int64_t>) {
      if (auto v = ParseInt64(text)) return *v;
      detail::ThrowNotParsed(text, "long");
    } else if constexpr (std::is_same_v<T, float>) {
      if (auto v = ParseFloat(text)) return *v;
      detail::ThrowNotParsed(text, "float");
    } else if constexpr (std::is_same_v<T, double>) {
      if (auto v = ParseDouble(text)) return *v;
      detail::ThrowNotParsed(text, "double");
    } else if constexpr (std::is_same_v<T, Value>) {
      return Value(std::string(text));
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(detail::EnumFromText(typeid(T), text));
    } else if constexpr (std::is_same_v<T, Json>) {
      return ReadWithRetry<Json>(text, [](std::string_view t) { return parseJson(t); });
    } else {
      return ReadWithRetry<T>(text, [](std::string_view t) {
        T value{};
        fromJsonText(registry(), t, value, detail::ReadOptions());
        return value;
      });
    }
  }

  template <class T, class Read>
  static T ReadWithRetry(std::string_view text, Read read) {
    try {
      return read(text);
    } catch (const kiosa::rt::Error& failure) {
      detail::LogJsonFailure(failure);
    }
    try {
      T second = read(UnwrapJsonText(text));
      detail::LogJsonRetryResult(ToJson(second));
      return second;
    } catch (const kiosa::rt::Error& failure) {
      throw ParseException(failure.what());
    }
  }
};

}  // namespace Zun
