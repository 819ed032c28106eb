#pragma once
// The twelve language codes, in lookup order; they are also the text columns of the language
// table.

#include <array>
#include <string_view>

namespace Zun {

inline constexpr std::array<std::string_view, 12> Languages_android = {"CN", "TW", "US", "KR", "JP", "IT",
                                                                       "FR", "DE", "ES", "TR", "BR", "VN"};

/// The first code of the list, in list order, that occurs anywhere in `hostAnswer` (case-
/// sensitive): "zh-CN" gives "CN", "pt-BR" "BR", a text holding both "ES" and "US" gives "US".
/// "" when none occurs.
std::string_view LanguageCodeIn(std::string_view hostAnswer);

bool IsLanguageCode(std::string_view code);

}  // namespace Zun
