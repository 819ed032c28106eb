/*
 * Turns a content name into a file path by text alone, without touching the file system. assetFile
 * runs assetNameProblem first and joins root, name and extension only when that returns an empty
 * string; a refusal is logged and returned as nullopt.
 */
#include "engine/render/asset_path.h"

#include "engine/core/log.h"

namespace kiosa::render {

std::string assetNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.front() == '/') return "the name is an absolute path";
  for (const char c : name) {
    if (c == '\\') return "the name has a backslash";
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the name has a control character";
  }
  size_t start = 0;
  // The <= lets a trailing slash be caught: "a/" has size 2, start reaches 2, and the part there
  // is empty.
  while (start <= name.size()) {
    const size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty()) return "the name has an empty part";
    if (part == "." || part == "..") return "the name has a \".\" or \"..\" part";
    start = slash + 1;
  }
  return {};
}

std::optional<std::string> assetFile(std::string_view root, std::string_view name, std::string_view extension,
                                     std::string_view what) {
  if (const std::string problem = assetNameProblem(name); !problem.empty()) {
    Log::error("kiosa : " + std::string(what) + " \"" + std::string(name) + "\" not loaded: " + problem);
    return std::nullopt;
  }
  if (root.empty()) {
    Log::error("kiosa : " + std::string(what) + " \"" + std::string(name) + "\" not loaded: no content root is set");
    return std::nullopt;
  }
  std::string path(root);
  if (path.back() != '/') path += '/';
  path.append(name).append(extension);
  return path;
}

}  // namespace kiosa::render
