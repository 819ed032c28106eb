/*
 * Parses one target token into an InputTarget and keeps the table of word:ARGS forms. Parsing only
 * classifies the token and checks its syntax; no node, text or screen point is looked up here. A
 * form's word has to be in the table already when its token is parsed, and its arguments are
 * passed on unread for the resolver to judge later.
 */
#include "app/diagnostics/input_target.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

// A static inside a function is built on first use, so add() works however early it is called.
std::vector<std::pair<std::string, TargetFormResolver>>& Forms() {
  static std::vector<std::pair<std::string, TargetFormResolver>> forms;
  return forms;
}

bool parseFloat(std::string_view text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

/// Splits "NAME#k" into the name and k (1 without a suffix); false for a bad k.
bool splitIndex(std::string_view text, std::string& name, int& index) {
  // The last "#" is the separator, so "a#b#2" is the name "a#b" with index 2. Text that itself
  // ends in "#5" needs its own suffix, as in "#5#1", or the 5 is taken as the index.
  const size_t hash = text.rfind('#');
  index = 1;
  if (hash == std::string_view::npos) {
    name = text;
    return true;
  }
  name = text.substr(0, hash);
  const std::string_view k = text.substr(hash + 1);
  auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), index);
  return !k.empty() && ec == std::errc{} && end == k.data() + k.size() && index >= 1;
}

bool parsePoint(std::string_view token, kiosa::Vec2& point) {
  const size_t comma = token.find(',');
  return comma != std::string_view::npos && parseFloat(token.substr(0, comma), point.x) &&
         parseFloat(token.substr(comma + 1), point.y);
}

}  // namespace

std::optional<InputTarget> parseInputTarget(std::string_view token, std::string& problem) {
  InputTarget target;
  target.token = token;
  if (token.empty()) {
    problem = "empty target";
    return std::nullopt;
  }
  // Tested first, so that a text may contain commas and colons.
  if (token.starts_with("text:")) {
    target.kind = InputTarget::Kind::Text;
    if (!splitIndex(token.substr(5), target.name, target.index)) {
      problem = "bad index in target " + std::string(token);
      return std::nullopt;
    }
    if (target.name.empty()) {
      problem = "empty text in target " + std::string(token);
      return std::nullopt;
    }
    return target;
  }
  // Tried before the forms: "cell:2,3" has a comma too, but "cell:2" is not a number, so it falls
  // through to the colon test.
  if (parsePoint(token, target.point)) {
    target.kind = InputTarget::Kind::Point;
    return target;
  }
  if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
    target.kind = InputTarget::Kind::Form;
    target.name = token.substr(0, colon);
    target.args = token.substr(colon + 1);
    if (!TargetForms::find(target.name)) {
      problem = "unknown target form " + target.name + ":";
      return std::nullopt;
    }
    return target;
  }
  // No form and no valid point, so a comma here means a mistyped point such as "10,x"; without
  // this test it would be searched for as a node name.
  if (token.find(',') != std::string_view::npos) {
    problem = "bad point " + std::string(token) + " (X,Y expected)";
    return std::nullopt;
  }
  target.kind = InputTarget::Kind::Node;
  if (!splitIndex(token, target.name, target.index) || target.name.empty()) {
    problem = "bad index in target " + std::string(token);
    return std::nullopt;
  }
  return target;
}

void TargetForms::add(std::string word, TargetFormResolver resolver) {
  // Adding a word again replaces its resolver, which keeps the words unique.
  for (auto& [name, existing] : Forms())
    if (name == word) {
      existing = resolver;
      return;
    }
  Forms().emplace_back(std::move(word), resolver);
}

TargetFormResolver TargetForms::find(std::string_view word) {
  for (const auto& [name, resolver] : Forms())
    if (name == word) return resolver;
  return nullptr;
}

void TargetForms::reset() { Forms().clear(); }
