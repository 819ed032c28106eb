#include "kernel/settings/settings_source.h"

#include <fstream>
#include <sstream>

namespace Zun {
namespace {

struct SourceState {
  SettingsSource::Loader loader;
  std::string root = "assets";
};

SourceState& state() {
  static SourceState s;
  return s;
}

std::optional<std::string> ReadFileUnderRoot(std::string_view assetPath) {
  std::ifstream file(state().root + "/" + std::string(assetPath) + ".json", std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

void SettingsSource::SetLoader(Loader loader) { state().loader = std::move(loader); }
void SettingsSource::SetAssetsRoot(std::string root) { state().root = std::move(root); }
const std::string& SettingsSource::AssetsRoot() { return state().root; }

std::optional<std::string> SettingsSource::Read(std::string_view assetPath) {
  return state().loader ? state().loader(assetPath) : ReadFileUnderRoot(assetPath);
}

void SettingsSource::Reset() { state() = SourceState{}; }

}  // namespace Zun
