#include "engine/resources/json_document.h"

#include <cmath>

namespace kiosa {
namespace {

struct TooDeep {};

std::string withoutExceptionTag(const char* what) {
  std::string_view text(what);
  if (text.starts_with("[json.exception.")) {
    const size_t end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

}  // namespace

std::optional<Json> parseJsonDocument(std::string_view text, std::string& error) {
  auto bound = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDocumentDepth) throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), bound);
  } catch (const Json::parse_error& e) {
    error = "malformed JSON: " + withoutExceptionTag(e.what());
  } catch (const TooDeep&) {
    error = "malformed JSON: nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
  }
  return std::nullopt;
}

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
