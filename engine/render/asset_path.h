#pragma once
// Asset names as files under the content root. A name comes from content data, so it is checked
// before it becomes a path: relative, '/'-separated, no "." or ".." parts, no backslash, no control
// characters.

#include <optional>
#include <string>
#include <string_view>

namespace kiosa::render {

/// Empty when `name` may name an asset, otherwise what is wrong with it.
std::string assetNameProblem(std::string_view name);

/// root + "/" + name + extension, or nothing (logged with `what` and the name) when the name is
/// unsafe or there is no content root.
std::optional<std::string> assetFile(std::string_view root, std::string_view name, std::string_view extension,
                                     std::string_view what);

}  // namespace kiosa::render
