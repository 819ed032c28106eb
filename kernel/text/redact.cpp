#include "kernel/text/redact.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/log_excerpt.h"
#include "engine/platform/host_text.h"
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

/// The quote at `at`: `"` or `\"`, its length, or 0 when there is none.
std::size_t QuoteAt(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == '"') return 1;
  if (at + 1 < text.size() && text[at] == '\\' && text[at + 1] == '"') return 2;
  return 0;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

/// The end of the member value starting at `at`: a quoted string (plain or escaped quotes) or,
/// when there is none, the run up to the next separator.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
  if (const std::size_t open = QuoteAt(text, at)) {
    std::size_t i = at + open;
    while (i < text.size() && text[i] != '"') {
      if (text[i] != '\\') {
        ++i;
      } else if (i + 1 < text.size() && text[i + 1] != '"') {
        i += 2;
      } else {
        break;
      }
    }
    if (const std::size_t close = QuoteAt(text, i)) return i + close;
  }
  std::size_t i = at;
  while (i < text.size() && !std::strchr(",}] \t\n\r\f\v", text[i])) ++i;
  return i;
}

/// For text that is not JSON: replaces the value after every secret "name": (plain or escaped
/// quotes). One pass, no backtracking: each byte is looked at a bounded number of times.
std::string RedactLoose(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;  // text[0, copied) is in `out`
  std::size_t i = 0;
  while ((i = text.find('"', i)) != std::string_view::npos) {
    const bool escaped = i > 0 && text[i - 1] == '\\';
    const std::size_t start = escaped ? i - 1 : i;
    const std::size_t nameBegin = i + 1;
    const std::size_t nameEnd = std::min(text.find_first_of("\"\\", nameBegin), text.size());
    const std::size_t close = QuoteAt(text, nameEnd);
    if (close == 0 || !IsSecretName(text.substr(nameBegin, nameEnd - nameBegin))) {
      i = nameEnd;
      continue;
    }
    std::size_t at = SkipSpaces(text, nameEnd + close);
    if (at >= text.size() || text[at] != ':') {
      i = nameEnd;
      continue;
    }
    at = ValueEnd(text, SkipSpaces(text, at + 1));
    const std::string_view quote = escaped ? "\\\"" : "\"";
    out.append(text, copied, start - copied);
    out.append(quote).append(text.substr(nameBegin, nameEnd - nameBegin)).append(quote);
    out.append(":").append(quote).append("***").append(quote);
    copied = i = at;
  }
  out.append(text, copied);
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

std::string ShownHostText(std::string_view text) {
  constexpr std::size_t kShownBytes = 1024;
  // A text over the host limit is not parsed: only the part that is shown is redacted.
  const std::string redacted =
      RedactSecrets(text.size() <= kiosa::kMaxHostTextBytes ? text : text.substr(0, 2 * kShownBytes));
  if (text.size() <= kShownBytes) return kiosa::logExcerpt(redacted, kShownBytes);
  return kiosa::logExcerpt(redacted, kShownBytes, std::max(text.size(), redacted.size()));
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
