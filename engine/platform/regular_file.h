#pragma once
// Reading a file that may have been replaced by anything: only a regular file is read (a named
// pipe, a device or a directory is refused without blocking), and only up to a size limit.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kiosa {

struct RegularFileRead {
  std::optional<std::string> bytes;  // the contents, when the file was read
  bool missing = false;              // there is no such file
  bool refused = false;              // it is there but not a regular file, or over the limit
  std::string problem;               // why it was refused: "it is a named pipe, not a regular file"
};

/// Reads `file` (symbolic links followed) when it is a regular file of at most `maxBytes` bytes.
RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace kiosa
