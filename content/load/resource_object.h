#pragma once
// The asset pool's wrapper of one load: named by its pool key (the kind and the path as the
// caller wrote it), targeting the loaded asset, a folder's AssetArray or a scene's SceneAsset.
// The release flag decides whether the pool may drop it once nobody borrows it.

#include <memory>
#include <string>

#include "kernel/pool/object_base.h"

namespace Zun {

class LoadCommon;

class ResourceObject : public ObjectBase {
 public:
  /// Raises "Resource loader is invalid." without a module. `holder` keeps objects the load
  /// made itself alive for as long as the wrapper (empty for engine assets).
  static std::unique_ptr<ResourceObject> Create(std::string name, std::string assetName, const ObjectTarget& target,
                                                std::shared_ptr<kiosa::Object> holder, LoadCommon* resourceLoader,
                                                bool bCustomCanReleaseFlag);

  /// The path (or scene name) the asset was requested by.
  const std::string& AssetName() const { return _sAssetName; }
  bool CustomCanReleaseFlag() const override { return bCustomCanReleaseFlag; }
  void SetCustomCanReleaseFlag(bool canRelease) { bCustomCanReleaseFlag = canRelease; }

  void Clear() override;
  /// Forgets the asset and unloads from memory what nobody else holds: a single asset unless it
  /// is a template; a folder's assets in order up to its first template; nothing of a scene.
  void Release(bool isShutdown) override;

 private:
  LoadCommon* _loadCommon = nullptr;
  std::string _sAssetName;
  std::shared_ptr<kiosa::Object> _holder;
  bool bCustomCanReleaseFlag = false;
};

}  // namespace Zun
