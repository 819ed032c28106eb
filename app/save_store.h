#pragma once
// The run's saves: while a SaveStore lives, local storage keeps its values in the application's
// preferences file under the XDG data directory ($XDG_DATA_HOME/<application>/, else
// ~/.local/share/<application>/). At its end the last changes are written and local storage
// returns to a memory store. Without a usable data directory the run goes on in memory.

#include <memory>
#include <string_view>

#include "engine/platform/file_preferences.h"

class SaveStore {
 public:
  explicit SaveStore(std::string_view application);
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

 private:
  std::shared_ptr<kiosa::FilePreferences> file_;
};
