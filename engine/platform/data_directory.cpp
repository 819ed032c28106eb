/*
 * Works out the path without creating anything: the name is checked first, then the environment
 * picks the base, and the home directory is looked up only if XDG_DATA_HOME gives no absolute
 * path.
 */
#include "engine/platform/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kiosa {

namespace {

void checkApplicationName(std::string_view app) {
  bool bad = app.empty() || app == "." || app == "..";
  // The cast keeps the bytes of non-ASCII names, 0x80 and up, from being negative and so refused
  // as control characters.
  for (char c : app) bad = bad || c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  if (bad) throw std::invalid_argument("not a usable application name for a data directory: \"" + std::string(app) + "\"");
}

std::filesystem::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  throw std::runtime_error("no home directory: HOME is unset and the user database has none");
}

}  // namespace

std::filesystem::path userDataDirectory(std::string_view app) {
  checkApplicationName(app);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / app;  // relative values are to be ignored
  }
  return homeDirectory() / ".local" / "share" / app;
}

}  // namespace kiosa
