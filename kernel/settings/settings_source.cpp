#include "kernel/settings/settings_source.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/platform/regular_file.h"
#include "engine/resources/content_root.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

struct SourceState {
  SettingsSource::Loader loader;
  std::string root = "assets";
  std::set<std::string> refused;  // files already reported, so each is named once
};

SourceState& state() {
  static SourceState s;
  return s;
}

/// Far above any settings asset; a larger file is refused.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

void Refuse(const std::filesystem::path& file, const std::string& why) {
  if (!state().refused.insert(file.string()).second) return;
  zun::log()->Error("Settings file '" + file.string() + "' is refused (" + why + "); the defaults stay");
}

/// <root>/<asset path>.json when it is a regular file inside the root within the size limit;
/// nothing (as for a missing asset) otherwise.
std::optional<std::string> ReadFileUnderRoot(std::string_view assetPath) {
  const kiosa::ContentRoot root{std::filesystem::path(state().root)};
  const std::filesystem::path file = root.dir() / (std::string(assetPath) + ".json");
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  if (!root.contains(file)) {
    Refuse(file, "it resolves outside the content root '" + root.dir().string() + "'");
    return std::nullopt;
  }
  kiosa::RegularFileRead read = kiosa::readRegularFile(file, kMaxSettingsBytes);
  if (read.missing) return std::nullopt;
  if (!read.bytes) Refuse(file, read.problem);
  return std::move(read.bytes);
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
