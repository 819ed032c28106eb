#pragma once
// Objects the load module makes to stand for loads that are no single engine asset: the assets
// of a folder load, and a loaded scene. They are the targets of their asset-pool wrappers.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/asset.h"
#include "engine/resources/scene_handle.h"

namespace Zun {

/// Every asset of a folder load, in the engine's order (sorted by path).
class AssetArray : public kiosa::Object {
 public:
  explicit AssetArray(std::vector<kiosa::Handle<kiosa::Asset>> items) : _items(std::move(items)) {}
  const std::vector<kiosa::Handle<kiosa::Asset>>& Items() const { return _items; }
  int Length() const { return static_cast<int>(_items.size()); }

 private:
  std::vector<kiosa::Handle<kiosa::Asset>> _items;
};

/// A loaded scene in the asset pool.
class SceneAsset : public kiosa::Object {
 public:
  explicit SceneAsset(kiosa::SceneHandle scene = {}) : _scene(std::move(scene)) {}
  const kiosa::SceneHandle& Scene() const { return _scene; }

 private:
  kiosa::SceneHandle _scene;
};

}  // namespace Zun
