/*
 * Finds content files below one directory and reads their bytes. The constructor resolves the
 * directory once, and every file the searches return has had its own resolved location compared
 * with it, so a link leading outside is skipped with a warning. Directory errors arrive as error
 * codes and shorten the result instead of throwing.
 */
#include "engine/resources/content_root.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"
#include "engine/resources/asset_path.h"

namespace kiosa {
namespace fs = std::filesystem;

fs::path defaultContentRoot() {
  std::error_code ec;
  // On Linux this link names the running program, so assets are looked for beside it; if it cannot
  // be read, the working directory is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path base = ec ? fs::current_path(ec) : exe.parent_path();
  return base / "assets";
}

ContentRoot::ContentRoot(fs::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist, so the root need not exist yet.
  // The result serves only for comparison; file paths are built from dir_.
  canonical_ = fs::weakly_canonical(fs::absolute(dir_, ec), ec);
  if (ec) canonical_ = dir_.lexically_normal();
}

bool ContentRoot::contains(const fs::path& file) const {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(file, ec);
  // A file that cannot be resolved counts as outside.
  if (ec) return false;
  // With root /data/assets, /data/assets/ui/a.png gives "ui/a.png" and is inside;
  // /data/other/a.png gives "../other/a.png" and is not. The root itself gives ".", and the empty
  // test must precede the look at the first part.
  const fs::path rel = resolved.lexically_relative(canonical_);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

bool ContentRoot::acceptFile(const fs::path& file) const {
  if (contains(file)) return true;
  Log::warning("Content file '" + file.string() + "' is skipped: it resolves outside the content root '" +
               dir_.string() + "'.");
  return false;
}

std::vector<AssetFile> ContentRoot::filesOf(std::string_view assetPath) const {
  std::vector<AssetFile> found;
  const std::string_view leaf = assetLeafName(assetPath);
  const fs::path folder = dir_ / fs::path(std::string(assetParent(assetPath)));
  std::error_code ec;
  // A missing folder sets ec at once and gives no files; an error while advancing ends the search
  // with those found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= leaf.size() || name.compare(0, leaf.size(), leaf) != 0) continue;
    const auto kind = fileKind(name);
    // Leaf and suffix must make up the whole name. For "hero", "hero.png" fits (4 + 4 = 8), but
    // "hero.walk.png" has 13 characters and is another asset.
    if (!kind || name.size() != leaf.size() + kind->suffix.size()) continue;
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc) || !acceptFile(it->path())) continue;
    found.push_back({std::string(assetPath), kind->kind, it->path()});
  }
  std::sort(found.begin(), found.end(), [](const AssetFile& a, const AssetFile& b) { return a.file < b.file; });
  return found;
}

std::vector<AssetFile> ContentRoot::filesUnder(std::string_view folder) const {
  folder = trimFolder(folder);
  // A folder name may also be an asset's: "ui" finds ui.png beside the folder as well as the files
  // in it.
  std::vector<AssetFile> found = folder.empty() ? std::vector<AssetFile>{} : filesOf(folder);
  const fs::path base = dir_ / fs::path(std::string(folder));
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return found;
  const auto options = fs::directory_options::skip_permission_denied;
  // Linked directories are not entered, which is the iterator's default; linked files are still
  // met and go through acceptFile.
  for (fs::recursive_directory_iterator it(base, options, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    const auto kind = fileKind(name);
    // The kind is tested first, so files that are no assets cause no warning.
    if (!kind || !acceptFile(it->path())) continue;
    // Turns the file back into its asset path: ui/hero.prefab.json under the root becomes
    // "ui/hero".
    std::string path = it->path().lexically_relative(dir_).generic_string();
    path.resize(path.size() - kind->suffix.size());
    found.push_back({std::move(path), kind->kind, it->path()});
  }
  // Directory order is unspecified; sorting makes the result repeatable and keeps files sharing an
  // asset path together.
  std::stable_sort(found.begin(), found.end(), [](const AssetFile& a, const AssetFile& b) {
    return a.assetPath != b.assetPath ? a.assetPath < b.assetPath : a.file < b.file;
  });
  return found;
}

std::optional<fs::path> ContentRoot::sheetOf(const AssetFile& sprite) const {
  fs::path sheet = sprite.file;
  sheet.replace_filename(std::string(assetLeafName(sprite.assetPath)) + std::string(kSheetSuffix));
  std::error_code ec;
  if (!fs::is_regular_file(sheet, ec) || !acceptFile(sheet)) return std::nullopt;
  return sheet;
}

std::optional<std::string> readFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end is normal and does not set bad(), so an empty file gives an empty string, not
  // nullopt.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace kiosa
