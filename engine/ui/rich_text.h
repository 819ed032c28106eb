#pragma once
// Rich-text markup: <b>..</b>, <i>..</i>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name,
// and <size=N> (an absolute font size), each closed by its own closing tag. Tags nest; a closing
// tag that does not close the innermost open tag, and anything else between angle brackets, is
// plain text. A tag left open applies to the end. Tags take no room in the laid-out text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace kiosa::ui {

struct TextStyle {
  Color color;
  bool hasColor = false;
  bool bold = false;
  bool italic = false;
  float size = 0;  // 0: the text's own size
  bool operator==(const TextStyle&) const = default;
};

/// Code points with the style each is drawn in.
struct StyledText {
  std::vector<char32_t> chars;
  std::vector<uint16_t> styleOf;  // per code point, an index into styles
  std::vector<TextStyle> styles;  // styles[0] is the plain style
  void clear();
};

/// Decodes `text`, reading markup when `richText` is on.
void parseRichText(std::string_view text, bool richText, StyledText& out);
/// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
bool parseColor(std::string_view value, Color& out);
/// The text with its markup removed.
std::string stripRichText(std::string_view text);

}  // namespace kiosa::ui
