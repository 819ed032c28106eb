/*
 * Fetches a chain from the registry on the first request for a name and weight, then answers from
 * that weight's table.
 */
#include "engine/render/font_chains.h"

namespace kiosa::render {

const raster::FontChain& FontChains::chain(std::string_view fontName, bool bold) {
  auto& table = bold ? bold_ : regular_;
  if (auto it = table.find(fontName); it != table.end()) return *it->second;
  // The entry is stored under the requested name, so an unknown name keeps the default font's
  // chain from then on.
  const std::string_view known = registry().knows(fontName) ? fontName : raster::FontRegistry::kDefaultFont;
  auto chain = registry().chain(known, bold ? raster::FontStyle::Bold : raster::FontStyle::Regular);
  return *table.emplace(std::string(fontName), std::move(chain)).first->second;
}

}  // namespace kiosa::render
