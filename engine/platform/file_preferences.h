#pragma once
// Preferences kept in one file per application:
//   $XDG_DATA_HOME/<app>/prefs.json, or ~/.local/share/<app>/prefs.json (see data_directory.h).
// The file is a JSON object of string values. Changes are written by flush(), at destruction,
// and after every change when Options::flushEachChange is set; each write replaces the file
// atomically (atomic_file.h), so a crash or a kill leaves the previous contents whole.
// A file that is not a regular file (a named pipe, a link to a device), is larger than 16 MiB or
// does not parse (or is not an object of strings) is renamed aside to
// "prefs.json.corrupt-<n>" (the first free n from 1) with an Error in the log, and the store
// starts empty; it is never overwritten. When it cannot be renamed, or cannot be read at all,
// the store starts empty and refuses to write (flush() fails with an Error) so that nothing is
// lost. A failing save logs one Error naming the file; further failures stay quiet until a save
// succeeds again, and the values stay in memory. Temporary files left by an interrupted write ("prefs.json.tmp-XXXXXX") are removed when
// the store opens.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/platform/atomic_file.h"
#include "engine/platform/preferences.h"

namespace kiosa {

struct FilePreferencesOptions {
  bool flushEachChange = false;
  BeforeRenameHook beforeRename;  // tests: stand for a crash just before the file is replaced
};

class FilePreferences final : public MemoryPreferences {
 public:
  using Options = FilePreferencesOptions;

  /// The preference file of application `app` (throws as userDataDirectory does).
  static std::filesystem::path fileFor(std::string_view app);

  explicit FilePreferences(std::filesystem::path file, Options options = {});
  static std::unique_ptr<FilePreferences> forApplication(std::string_view app, Options options = {}) {
    return std::make_unique<FilePreferences>(fileFor(app), std::move(options));
  }
  ~FilePreferences() override;
  FilePreferences(const FilePreferences&) = delete;
  FilePreferences& operator=(const FilePreferences&) = delete;

  bool flush() override;

  const std::filesystem::path& file() const { return file_; }
  /// False when an unreadable or unmovable file must be protected from being overwritten.
  bool writable() const { return writable_; }
  bool hasUnsavedChanges() const { return dirty_; }

 private:
  void load();
  void setAside(const std::string& reason);
  void changed() override;
  void reportFailure(const std::string& problem);

  std::filesystem::path file_;
  Options options_;
  bool writable_ = true;
  bool dirty_ = false;
  bool failureReported_ = false;
};

}  // namespace kiosa
