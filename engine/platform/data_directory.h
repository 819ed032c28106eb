#pragma once
// Where an application keeps its data on the desktop, following the XDG base directories:
// $XDG_DATA_HOME/<app>/ when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/<app>/ (the home directory from the user database when HOME is unset).

#include <filesystem>
#include <string_view>

namespace kiosa {

/// Throws std::invalid_argument for an application name that is empty, "." or "..", or holds a
/// slash, a backslash or a control character; std::runtime_error when no home directory is known.
std::filesystem::path userDataDirectory(std::string_view app);

}  // namespace kiosa
