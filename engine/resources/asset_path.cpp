/*
 * Checks asset paths and splits them into folder and leaf. assetPathError looks at single
 * characters first, then walks the segments, and returns the first problem it meets. The splitting
 * functions check nothing and return views, so the caller's string must outlive their results.
 */
#include "engine/resources/asset_path.h"

namespace kiosa {
namespace {

std::string refused(std::string_view path, std::string_view reason) {
  return "Asset path '" + std::string(path) + "' is refused: " + std::string(reason);
}

}  // namespace

std::string assetPathError(std::string_view path, PathUse use) {
  if (path.empty()) return use == PathUse::Folder ? std::string() : refused(path, "it is empty.");
  for (char c : path) {
    if (c == '\\') return refused(path, "use '/' between segments, not '\\'.");
    if (c == ':') return refused(path, "':' is not allowed.");
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 names
    // would be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return refused(path, "it holds a control character.");
  }
  // Tested before trimming, so the folder "/" is refused instead of shrinking to an empty path.
  if (path.front() == '/') return refused(path, "absolute paths are not allowed.");
  // Only one slash is dropped: folder "a/" becomes "a", while "a//" becomes "a/" and fails on its
  // empty last segment.
  std::string_view rest = use == PathUse::Folder ? trimFolder(path) : path;
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment.empty()) return refused(path, "it has an empty segment.");
    if (segment == "..") return refused(path, "'..' segments are not allowed.");
    if (segment == ".") return refused(path, "'.' segments are not allowed.");
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return {};
}

std::string_view trimFolder(std::string_view folder) {
  if (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}

std::string_view assetLeafName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view assetParent(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace kiosa
