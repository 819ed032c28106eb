/*
 * Tells asset kinds from file names by a suffix table and decides which files satisfy a requested
 * kind. Sheet descriptions are turned away before the table is searched, because they also end in
 * ".json" and would pass as texts.
 */
#include "engine/resources/asset_kind.h"

#include <array>

namespace kiosa {
namespace {

struct SuffixKind {
  std::string_view suffix;
  AssetKind kind;
};

// Longest suffixes first, so that "a.prefab.json" is a template, not a text.
constexpr std::array<SuffixKind, 9> kSuffixes{{
    {".prefab.json", AssetKind::Template},
    {".scene.json", AssetKind::Scene},
    {".asset.json", AssetKind::Settings},
    {".bytes", AssetKind::Text},
    {".json", AssetKind::Text},
    {".txt", AssetKind::Text},
    {".png", AssetKind::Texture},
    {".wav", AssetKind::AudioClip},
    {".ogg", AssetKind::AudioClip},
}};

}  // namespace

const char* kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Any: return "Any";
    case AssetKind::Text: return "Text";
    case AssetKind::Settings: return "Settings";
    case AssetKind::Template: return "Template";
    case AssetKind::Texture: return "Texture";
    case AssetKind::Sprite: return "Sprite";
    case AssetKind::AudioClip: return "AudioClip";
    case AssetKind::Scene: return "Scene";
  }
  return "?";
}

bool isSheetDescription(std::string_view fileName) {
  return fileName.size() > kSheetSuffix.size() && fileName.ends_with(kSheetSuffix);
}

std::optional<FileKind> fileKind(std::string_view fileName) {
  if (isSheetDescription(fileName)) return std::nullopt;
  // The first match wins, so table order matters. The name must be longer than the suffix: a file
  // called just ".png" is no asset. The returned suffix views the table's literal, not fileName,
  // and so outlives the argument.
  for (const SuffixKind& s : kSuffixes)
    if (fileName.size() > s.suffix.size() && fileName.ends_with(s.suffix)) return FileKind{s.kind, s.suffix};
  return std::nullopt;
}

bool kindAnswers(AssetKind wanted, AssetKind file) {
  if (wanted == AssetKind::Any) return file != AssetKind::Scene;
  // This works one way only: a sprite request accepts a texture file, but fileKind never reports
  // Sprite for a file.
  return wanted == file || (wanted == AssetKind::Sprite && file == AssetKind::Texture);
}

}  // namespace kiosa
