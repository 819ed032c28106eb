/*
 * Resolves font names to lazily loaded faces and builds fallback chains from them. A chain request
 * replaces an unknown name with the default, gathers up to three distinct faces through font, and
 * caches the result by name and style. Load attempts are remembered in the entry, failed ones too,
 * so a bad file is not opened again on each request.
 */
#include "engine/raster/font_registry.h"

#include "engine/core/log.h"

namespace kiosa::raster {

namespace {
constexpr const char* kLiberationDir = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::unique_ptr<FontRegistry>& sharedSlot() {
  static std::unique_ptr<FontRegistry> registry;
  return registry;
}
}  // namespace

FontRegistry::FontRegistry() {
  const std::string sans = std::string(kLiberationDir) + "LiberationSans-Regular.ttf";
  const std::string sansBold = std::string(kLiberationDir) + "LiberationSans-Bold.ttf";
  registerFont(std::string(kDefaultFont), sans, sansBold);
  registerFont("Arial", sans, sansBold);
  registerFont("Liberation Sans", sans, sansBold);
  registerFont(std::string(kCjkFont), kWenQuanYi);
}

FontRegistry& FontRegistry::shared() {
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_unique<FontRegistry>();
  return *slot;
}

// References obtained from shared() dangle after this; the next shared() call builds a new
// registry with only the built-in names.
void FontRegistry::resetShared() { sharedSlot().reset(); }

void FontRegistry::registerFont(std::string name, std::string regularPath, std::string boldPath, int faceIndex) {
  Entry entry;
  entry.regularPath = std::move(regularPath);
  entry.boldPath = std::move(boldPath);
  entry.faceIndex = faceIndex;
  entries_[std::move(name)] = std::move(entry);
  // Cached chains may hold faces of a replaced entry. Callers that already have a chain keep the
  // old faces through their shared pointer.
  chains_.clear();
}

bool FontRegistry::knows(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::string FontRegistry::resolve(std::string_view name) const {
  if (knows(name)) return std::string(name);
  Log::warning("Unknown font \"" + std::string(name) + "\": using \"" + std::string(kDefaultFont) + "\"");
  return std::string(kDefaultFont);
}

std::shared_ptr<Font> FontRegistry::font(std::string_view name, FontStyle style) {
  auto it = entries_.find(resolve(name));
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  // Bold falls through to the regular face when there is no bold path, as for the CJK font, or
  // when the bold file failed to load.
  if (style == FontStyle::Bold && !e.boldPath.empty()) {
    if (!e.boldTried) {
      e.boldTried = true;
      e.bold = Font::loadFile(e.boldPath, e.faceIndex);
    }
    if (e.bold) return e.bold;
  }
  if (!e.regularTried) {
    e.regularTried = true;
    e.regular = Font::loadFile(e.regularPath, e.faceIndex);
  }
  return e.regular;
}

std::shared_ptr<const FontChain> FontRegistry::chain(std::string_view name, FontStyle style) {
  const std::string resolved = resolve(name);
  // The literal is split because a hex escape takes in every hex digit after it, and would swallow
  // the b of bold.
  const std::string key = resolved + (style == FontStyle::Bold ? "\x01" "bold" : "");
  if (auto it = chains_.find(key); it != chains_.end()) return it->second;
  std::vector<std::shared_ptr<Font>> fonts;
  for (const std::string_view member : {std::string_view(resolved), kDefaultFont, kCjkFont}) {
    std::shared_ptr<Font> f = font(member, style);
    // Duplicates are found by pointer: for the default font the first two members give the same
    // face, leaving a chain of default and CJK.
    if (f && std::find(fonts.begin(), fonts.end(), f) == fonts.end()) fonts.push_back(std::move(f));
  }
  if (fonts.empty()) Log::error("No font could be loaded for \"" + resolved + "\": text will not be drawn");
  auto result = std::make_shared<const FontChain>(std::move(fonts));
  chains_.emplace(key, result);
  return result;
}

}  // namespace kiosa::raster
