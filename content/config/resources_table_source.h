#pragma once
// Table files read through the engine's content store of the current player. The batch is read
// at the start of the next frame.

#include <memory>

#include "content/config/table_source.h"
#include "engine/core/player.h"

namespace Zun {

class ResourcesTableSource final : public ITableSource {
 public:
  ResourcesTableSource();
  ~ResourcesTableSource() override;
  ResourcesTableSource(const ResourcesTableSource&) = delete;
  ResourcesTableSource& operator=(const ResourcesTableSource&) = delete;

  void LoadFolderAsync(std::string folder, std::function<void(size_t fileCount)> onLoaded) override;
  std::optional<std::string> LoadText(std::string_view path) override;
  void ReleaseFolder() override {}

 private:
  void cancelPending();

  kiosa::Player& player_;
  kiosa::HookToken pending_ = 0;
};

}  // namespace Zun
