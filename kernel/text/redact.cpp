#include "kernel/text/redact.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/rt/json_text.h"

namespace Zun {
namespace {

using kiosa::rt::Json;

bool LooksLikeDocument(const std::string& s) {
  auto first = std::find_if(s.begin(), s.end(), [](unsigned char c) { return !std::isspace(c); });
  return first != s.end() && (*first == '{' || *first == '[');
}

/// Redacts in place; true when anything changed.
bool RedactJson(Json& j) {
  bool changed = false;
  if (j.is_object()) {
    for (auto& [name, value] : j.items()) {
      if (IsSecretName(name)) {
        value = "***";
        changed = true;
      } else {
        changed |= RedactJson(value);
      }
    }
  } else if (j.is_array()) {
    for (Json& element : j) changed |= RedactJson(element);
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (LooksLikeDocument(s)) {
      try {
        Json inner = kiosa::rt::parseJson(s);
        if (RedactJson(inner)) {
          j = kiosa::rt::writeJson(inner);
          changed = true;
        }
      } catch (const std::exception&) {
        // not a document after all: left as it is
      }
    }
  }
  return changed;
}

/// For text that is not JSON: replaces the value after every "name": (plain or escaped quotes).
std::string RedactLoose(std::string_view text) {
  static const std::regex member(
      R"((\\?")([^"\\]*(?:token|secret|key|signature)[^"\\]*)\\?"\s*:\s*(\\?"(?:[^"\\]|\\[^"])*\\?"|[^,}\]\s]*))",
      std::regex::icase);
  std::string out;
  std::string input(text);
  auto begin = std::sregex_iterator(input.begin(), input.end(), member);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const std::string quote = m[1].str();
    out.append(input, last, static_cast<std::size_t>(m.position(0)) - last);
    out += quote + m[2].str() + quote + ":" + quote + "***" + quote;
    last = static_cast<std::size_t>(m.position(0) + m.length(0));
  }
  out.append(input, last, std::string::npos);
  return out;
}

}  // namespace

bool IsSecretName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"token", "secret", "key", "signature"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

std::string RedactSecrets(std::string_view text) {
  try {
    Json j = kiosa::rt::parseJson(text);
    if (!RedactJson(j)) return std::string(text);
    return kiosa::rt::writeJson(j);
  } catch (const std::exception&) {
    return RedactLoose(text);
  }
}

}  // namespace Zun
