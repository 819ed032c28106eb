#pragma once
// One argument of the composite formatter: nothing (written as ""), a flag, an integer, a real
// number or a text. Objects with a `ToString()` member are taken by their text form.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Zun {

template <class T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

class FormatArg {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string_view, std::string>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : value_(v) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>)
      value_ = static_cast<int64_t>(v);
    else
      value_ = static_cast<uint64_t>(v);
  }
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char* v) : value_(v ? std::string_view(v) : std::string_view()) {}
  FormatArg(std::string_view v) : value_(v) {}
  FormatArg(const std::string& v) : value_(std::string_view(v)) {}
  template <HasToString T>
  FormatArg(const T& v) : value_(std::string(v.ToString())) {}

  const Storage& Value() const { return value_; }

 private:
  Storage value_;
};

}  // namespace Zun
