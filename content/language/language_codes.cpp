/*
 * Both lookups go through the one list of codes; the search takes a code inside longer text, the
 * check only an exact match.
 */
#include "content/language/language_codes.h"

#include <algorithm>

namespace Zun {

std::string_view LanguageCodeIn(std::string_view hostAnswer) {
  for (std::string_view code : Languages_android)
    if (hostAnswer.find(code) != std::string_view::npos) return code;
  return {};
}

bool IsLanguageCode(std::string_view code) {
  return std::find(Languages_android.begin(), Languages_android.end(), code) != Languages_android.end();
}

}  // namespace Zun
