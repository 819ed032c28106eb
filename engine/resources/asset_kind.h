#pragma once
// Kinds of packaged content, told apart by the file's suffix (the longest that matches):
//
//   .prefab.json   Template    an object template (a JSON node tree)
//   .scene.json    Scene       a scene (JSON node trees); loaded through the SceneManager
//   .asset.json    Settings    a settings asset: a registered class and its values
//   .sprite.json   -           the sheet description of the .png of the same name (no asset)
//   .json .txt .bytes  Text    text and binary data, kept as bytes
//   .png           Texture     an image; the same file is also the Sprite kind (its sprites)
//   .wav .ogg      AudioClip   a sound file, kept as bytes (decoding belongs to the audio engine)
//
// The asset path is the file's path under the root without that suffix.

#include <optional>
#include <string_view>

namespace kiosa {

enum class AssetKind { Any, Text, Settings, Template, Texture, Sprite, AudioClip, Scene };

/// "Text", "Sprite", ...
const char* kindName(AssetKind kind);

struct FileKind {
  AssetKind kind;
  std::string_view suffix;  // the suffix that matched, with its leading '.'
};

/// The kind of a file by its name; nullopt for files that are no asset (sheet descriptions too).
std::optional<FileKind> fileKind(std::string_view fileName);

/// True for the sheet description of a sprite file (".sprite.json").
bool isSheetDescription(std::string_view fileName);
inline constexpr std::string_view kSheetSuffix = ".sprite.json";

/// Whether a file of kind `file` answers a request for kind `wanted`.
bool kindAnswers(AssetKind wanted, AssetKind file);

}  // namespace kiosa
