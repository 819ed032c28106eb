#pragma once
// UTF-8 for text layout: decoding comes from the rasteriser (malformed input reads as U+FFFD),
// encoding is here.

#include <string>
#include <string_view>

#include "engine/raster/utf8.h"

namespace kiosa::ui {

using raster::decodeUtf8;
void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace kiosa::ui
