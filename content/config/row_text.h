#pragma once
// The text form of a row: "{ " then "name:value," for each member, then "}". Numbers in their
// culture-free text, flags "True" / "False", an empty text as nothing, lists as "[a,b]" with rows
// in their own text form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/config/bean_base.h"
#include "kernel/text/number_text.h"

namespace Zun::cfg {

namespace detail {

inline std::string CellText(const std::string& v) { return v; }
inline std::string CellText(bool v) { return ToText(v); }
inline std::string CellText(int32_t v) { return ToText(static_cast<int64_t>(v)); }
inline std::string CellText(int64_t v) { return ToText(v); }
inline std::string CellText(float v) { return ToText(v); }
inline std::string CellText(double v) { return ToText(v); }
inline std::string CellText(const BeanBase& v) { return v.ToString(); }

template <class T>
std::string CellText(const std::vector<T>& list);

/// No value gives nothing, as an empty text does.
template <class T>
std::string CellText(const std::optional<T>& value) {
  return value ? CellText(*value) : std::string();
}

template <class T>
std::string CellText(const std::vector<T>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += CellText(list[i]);
  }
  return out + "]";
}

}  // namespace detail

class RowText {
 public:
  template <class T>
  RowText& Add(std::string_view name, const T& value) {
    text_ += name;
    text_ += ':';
    text_ += detail::CellText(value);
    text_ += ',';
    return *this;
  }
  std::string Done() { return std::move(text_) + "}"; }

 private:
  std::string text_ = "{ ";
};

}  // namespace Zun::cfg
