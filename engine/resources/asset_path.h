#pragma once
// Asset paths name packaged content relative to the content root, with '/' between segments and
// without the file's extension: "config/table/tbimg" is config/table/tbimg.json. Paths are
// checked before any file is touched; a path that is absolute, holds a backslash, a ':' or a
// control character, or has an empty, "." or ".." segment is refused.

#include <string>
#include <string_view>

namespace kiosa {

enum class PathUse {
  Asset,   // one asset: must not be empty
  Folder,  // a folder: "" is the content root, one trailing '/' is tolerated
};

/// Empty when `path` may be used; otherwise the reason, naming the path.
std::string assetPathError(std::string_view path, PathUse use);

/// A folder path without its trailing '/'. Call after assetPathError accepted it.
std::string_view trimFolder(std::string_view folder);

/// The last segment: "tbimg" of "config/table/tbimg".
std::string_view assetLeafName(std::string_view path);

/// The part before the last '/': "config/table" of "config/table/tbimg", "" for a top-level name.
std::string_view assetParent(std::string_view path);

}  // namespace kiosa
