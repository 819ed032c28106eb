/*
 * Turns marked-up UTF-8 text into code points, each paired with an index into a list of distinct
 * styles. parseRichText scans once from left to right and keeps a stack of open tags; readTag
 * interprets the text between angle brackets, and styleIndex finds or adds the resulting style.
 * For example, "a<b>x</b>y" gives the characters a, x, y with style indices 0, 1, 0.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

#include "engine/ui/utf8.h"

namespace kiosa::ui {
namespace {

enum class Tag { Bold, Italic, Color, Size };

struct ParsedTag {
  Tag tag;
  bool closing = false;
  TextStyle applied;  // for opening tags: the style inside
};

struct NamedColor {
  std::string_view name;
  uint32_t rgba;
};

// Packed as red, green, blue, alpha from the high byte down: orange, 0xffa500ff, is 255, 165, 0,
// 255.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"gray", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff}, {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},   {"white", 0xffffffff},     {"yellow", 0xffff00ff},
};

Color fromRgba(uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the value fail
// later.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

/// Reads the tag in `body` (the text between '<' and '>').
bool readTag(std::string_view body, const TextStyle& current, ParsedTag& out) {
  // For closing tags the applied style goes unused, because the caller restores the saved one.
  if (body == "b" || body == "/b") {
    out = {Tag::Bold, body[0] == '/', current};
    out.applied.bold = true;
    return true;
  }
  if (body == "i" || body == "/i") {
    out = {Tag::Italic, body[0] == '/', current};
    out.applied.italic = true;
    return true;
  }
  if (body == "/color" || body == "/size") {
    out = {body == "/color" ? Tag::Color : Tag::Size, true, current};
    return true;
  }
  const size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = unquote(body.substr(eq + 1));
  out = {Tag::Color, false, current};
  if (name == "color") {
    Color c;
    if (!parseColor(value, c)) return false;
    out.applied.color = c;
    out.applied.hasColor = true;
    return true;
  }
  if (name == "size") {
    int size = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Requires a positive whole number with nothing after it, so "0", "-4", "12.5" and "12px" all
    // leave the tag as plain text.
    if (ec != std::errc{} || end != value.data() + value.size() || size <= 0) return false;
    out.tag = Tag::Size;
    out.applied.size = static_cast<float>(size);
    return true;
  }
  return false;
}

// Reuses an equal style, so returning to plain text yields index 0 again.
uint16_t styleIndex(StyledText& out, const TextStyle& style) {
  for (size_t i = 0; i < out.styles.size(); ++i)
    if (out.styles[i] == style) return static_cast<uint16_t>(i);
  out.styles.push_back(style);
  return static_cast<uint16_t>(out.styles.size() - 1);
}

}  // namespace

// Keeps the plain style at index 0, which parseRichText relies on as its starting index.
void StyledText::clear() {
  chars.clear();
  styleOf.clear();
  styles.assign(1, TextStyle{});
}

// Names are case-sensitive. On failure the output is left untouched.
bool parseColor(std::string_view value, Color& out) {
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (ec != std::errc{} || end != hex.data() + hex.size()) return false;
    // Six digits get full alpha: FF8000 becomes FF8000FF.
    out = fromRgba(hex.size() == 6 ? (v << 8) | 0xFF : v);
    return true;
  }
  for (const NamedColor& n : kNamedColors) {
    if (n.name != value) continue;
    out = fromRgba(n.rgba);
    return true;
  }
  return false;
}

void parseRichText(std::string_view text, bool richText, StyledText& out) {
  out.clear();
  struct Open {
    // Kept so that a closing tag must match the innermost open one.
    Tag tag;
    TextStyle outside;
  };
  std::vector<Open> stack;
  TextStyle current;
  uint16_t currentIndex = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (richText && text[pos] == '<') {
      const size_t close = text.find('>', pos + 1);
      const size_t nextOpen = text.find('<', pos + 1);
      ParsedTag tag;
      // Another '<' before the '>' makes this one literal, so in "a < <b>" the second bracket can
      // still start a tag.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
          readTag(text.substr(pos + 1, close - pos - 1), current, tag)) {
        bool accepted = true;
        if (!tag.closing) {
          stack.push_back({tag.tag, current});
          current = tag.applied;
        } else if (!stack.empty() && stack.back().tag == tag.tag) {
          current = stack.back().outside;
          stack.pop_back();
        } else {
          // In "<b><i>x</b>" the innermost tag is italic, so "</b>" is kept as text and italic
          // stays on.
          accepted = false;
        }
        if (accepted) {
          currentIndex = styleIndex(out, current);
          pos = close + 1;
          continue;
        }
      }
    }
    // Decoding also moves pos forward, which keeps the loop going.
    out.chars.push_back(decodeUtf8(text, pos));
    out.styleOf.push_back(currentIndex);
  }
}

// Uses the same parser, so rejected tags remain in the result just as they would be drawn.
std::string stripRichText(std::string_view text) {
  StyledText styled;
  parseRichText(text, true, styled);
  std::string out;
  out.reserve(text.size());
  for (char32_t c : styled.chars) appendUtf8(out, c);
  return out;
}

}  // namespace kiosa::ui
