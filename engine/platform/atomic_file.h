#pragma once
// Replacing a file so that a crash or a kill at any moment leaves either the old contents or the
// new ones, never a mix: write a new temporary file "<file>.tmp-XXXXXX" (a unique name, created
// exclusively, so no link is followed) in the same directory, flush it to disk, rename it over
// the file, then flush the directory entry.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kiosa {

struct AtomicWriteResult {
  bool ok = false;
  std::string error;  // what failed, with the system's reason
};

/// Called with the finished temporary file just before the rename; returning false abandons the
/// write there (tests use it to stand for a crash at the worst moment).
using BeforeRenameHook = std::function<bool(const std::filesystem::path& temp)>;

/// The start of the temporary files' names of `file`: "prefs.json.tmp" (see removeLeftoverTemporaries).
std::string temporaryPrefixFor(const std::filesystem::path& file);

/// Removes the temporary files of `file` that a killed write left behind (regular files and links
/// only; a link's target is untouched); returns how many.
int removeLeftoverTemporaries(const std::filesystem::path& file);

/// Creates the parent directories as needed. On failure the target is untouched and the
/// temporary file removed.
AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                      const BeforeRenameHook& beforeRename = {});

}  // namespace kiosa
