/*
 * Wraps JSON parsing so that a parse error becomes a text instead of an exception, and reads
 * fixed-size number arrays.
 */
#include "engine/resources/json_document.h"

#include <cmath>

#include "engine/rt/json_text.h"

namespace kiosa {

std::optional<Json> parseJsonDocument(std::string_view text, std::string& error) {
  try {
    return rt::parseJson(text, kMaxDocumentDepth);
  } catch (const rt::JsonError& e) {
    error = e.reason();
  }
  return std::nullopt;
}

// On false, `out` may be partly written: [1, "a"] stores 1 before the string is met.
bool readNumbers(const Json& j, std::span<float> out) {
  if (!j.is_array() || j.size() != out.size()) return false;
  for (size_t i = 0; i < out.size(); ++i) {
    if (!j[i].is_number()) return false;
    const double v = j[i].get<double>();
    if (!std::isfinite(v)) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

std::string numbersExpected(size_t count) { return "expected an array of " + std::to_string(count) + " numbers"; }

}  // namespace kiosa
