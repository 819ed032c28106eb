#pragma once
// The content root: the folder that holds the packaged content (assets/ next to the executable
// unless given explicitly), and the lookup of asset paths to files under it. Files that resolve
// outside the root (through a symbolic link) are skipped with a warning.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset_kind.h"

namespace kiosa {

/// One file of packaged content.
struct AssetFile {
  std::string assetPath;  // "config/table/tbimg"
  AssetKind kind = AssetKind::Any;
  std::filesystem::path file;
};

/// <folder of the running executable>/assets.
std::filesystem::path defaultContentRoot();

class ContentRoot {
 public:
  explicit ContentRoot(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }

  /// The files holding the asset path (already checked by assetPathError), sorted by file name.
  std::vector<AssetFile> filesOf(std::string_view assetPath) const;
  /// The files at `folder` itself and every file below it, sorted by asset path.
  std::vector<AssetFile> filesUnder(std::string_view folder) const;
  /// The sheet description next to a sprite file, when there is one inside the root.
  std::optional<std::filesystem::path> sheetOf(const AssetFile& sprite) const;

  /// Whether `file`, with symbolic links resolved, lies inside the root.
  bool contains(const std::filesystem::path& file) const;

 private:
  bool acceptFile(const std::filesystem::path& file) const;

  std::filesystem::path dir_;
  std::filesystem::path canonical_;
};

/// The bytes of a file, or nullopt when it cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

}  // namespace kiosa
