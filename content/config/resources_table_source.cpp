/*
 * Keeps at most one folder load waiting as a hook on the player; a new request or destruction
 * drops it without calling its callback.
 */
#include "content/config/resources_table_source.h"

#include "engine/resources/resources.h"

namespace Zun {

ResourcesTableSource::ResourcesTableSource() : player_(kiosa::Player::current()) {}

ResourcesTableSource::~ResourcesTableSource() { cancelPending(); }

void ResourcesTableSource::cancelPending() {
  // If the player is no longer the current one, the token is only forgotten.
  if (pending_ && kiosa::Player::currentOrNull() == &player_) player_.removeHook(pending_);
  pending_ = 0;
}

void ResourcesTableSource::LoadFolderAsync(std::string folder, std::function<void(size_t)> onLoaded) {
  cancelPending();
  pending_ = player_.addHook(kiosa::FramePhase::Input, [this, folder = std::move(folder), onLoaded] {
    // Clears the token before onLoaded runs, so a request started there keeps its own hook.
    cancelPending();
    const size_t count = player_.system<kiosa::Resources>().loadAll(folder, kiosa::AssetKind::Text).size();
    onLoaded(count);
  });
}

std::optional<std::string> ResourcesTableSource::LoadText(std::string_view path) {
  kiosa::Handle<kiosa::TextAsset> text = player_.system<kiosa::Resources>().load<kiosa::TextAsset>(path);
  if (!text) return std::nullopt;
  return text->text();
}

}  // namespace Zun
