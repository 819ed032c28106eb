#pragma once
// Where the configuration module reads the table files: every text asset of the table folder
// loaded asynchronously as one batch, then each file's text loaded at once by its path.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Zun {

class ITableSource {
 public:
  virtual ~ITableSource() = default;

  /// Loads every text asset under `folder`; `onLoaded` runs in a later frame, on the main thread,
  /// with the number of files found. At most one batch is pending at a time.
  virtual void LoadFolderAsync(std::string folder, std::function<void(size_t fileCount)> onLoaded) = 0;
  /// The text asset at `path` ("config/table/tbimg"), loaded now; nullopt when it is missing.
  virtual std::optional<std::string> LoadText(std::string_view path) = 0;
  /// Gives the batch back; the texts loaded one by one stay loaded.
  virtual void ReleaseFolder() = 0;
};

}  // namespace Zun
