#pragma once
// Fonts by name. Names map to font files installed from the system's font packages; a name never
// becomes a path. "Arial.ttf" (the default) is Liberation Sans, which has the same metrics; every
// chain ends with WenQuanYi Micro Hei for CJK text. An unknown name logs a Warning and gives the
// default; a font file that is missing or unreadable logs an Error and is skipped, so the chain
// falls back to the next font.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/raster/font_chain.h"

namespace kiosa::raster {

enum class FontStyle { Regular, Bold };

class FontRegistry {
 public:
  static constexpr std::string_view kDefaultFont = "Arial.ttf";
  static constexpr std::string_view kCjkFont = "WenQuanYi Micro Hei";

  /// A registry knowing the installed fonts.
  FontRegistry();

  /// The process-wide registry and its reset (tests, shutdown).
  static FontRegistry& shared();
  static void resetShared();

  /// Maps a name to an installed font file. For code only: the path must name a font shipped with
  /// the system or the game, never one taken from content data.
  void registerFont(std::string name, std::string regularPath, std::string boldPath = {}, int faceIndex = 0);
  bool knows(std::string_view name) const;

  /// The font `name` followed by the default font and the CJK fallback (each once).
  std::shared_ptr<const FontChain> chain(std::string_view name, FontStyle style = FontStyle::Regular);
  /// One face, loaded on first use; null (logged) when it cannot be loaded.
  std::shared_ptr<Font> font(std::string_view name, FontStyle style = FontStyle::Regular);

 private:
  struct Entry {
    std::string regularPath, boldPath;
    int faceIndex = 0;
    std::shared_ptr<Font> regular, bold;
    bool regularTried = false, boldTried = false;
  };
  std::string resolve(std::string_view name) const;

  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, std::shared_ptr<const FontChain>, std::less<>> chains_;
};

}  // namespace kiosa::raster
