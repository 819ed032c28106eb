/*
 * Wraps a loaded asset for the object pool and gives up the load module's holds on it at release.
 * Release works from the loader and target stored by Create, so it must run before Clear, after
 * which it returns at once.
 */
#include "content/load/resource_object.h"

#include "content/load/asset_array.h"
#include "content/load/load_common.h"
#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<ResourceObject> ResourceObject::Create(std::string name, std::string assetName,
                                                       const ObjectTarget& target,
                                                       std::shared_ptr<kiosa::Object> holder,
                                                       LoadCommon* resourceLoader, bool bCustomCanReleaseFlag) {
  if (!resourceLoader) throw Exception("Resource loader is invalid.");
  auto wrapper = ReferencePool::Acquire<ResourceObject>();
  wrapper->Initialize(name, target);
  wrapper->_loadCommon = resourceLoader;
  wrapper->_sAssetName = std::move(assetName);
  wrapper->_holder = std::move(holder);
  wrapper->bCustomCanReleaseFlag = bCustomCanReleaseFlag;
  return wrapper;
}

void ResourceObject::Clear() {
  ObjectBase::Clear();
  _loadCommon = nullptr;
  _sAssetName.clear();
  _holder.reset();
  bCustomCanReleaseFlag = false;
}

void ResourceObject::Release(bool) {
  if (!_loadCommon) return;
  // Comes before the target is looked at, so the loader is told even when the asset no longer
  // exists.
  _loadCommon->ForgetAsset(Target());
  kiosa::Object* target = Target().get();
  if (!target) {
    zun::log()->Dev("Asset Target is invalid. Name :" + _sAssetName);
    return;
  }
  if (dynamic_cast<SceneAsset*>(target)) return;
  if (auto* array = dynamic_cast<AssetArray*>(target)) {
    bool unloading = true;
    for (const kiosa::Handle<kiosa::Asset>& item : array->Items()) {
      // Once an item has to stay loaded the flag remains false for the rest: with three items and
      // the second staying, DropHold gets true, false, false.
      if (unloading && LoadCommon::StaysLoaded(item)) unloading = false;
      _loadCommon->DropHold(item, unloading);
    }
    return;
  }
  if (auto* asset = dynamic_cast<kiosa::Asset*>(target)) {
    const kiosa::Handle<kiosa::Asset> handle(asset);
    _loadCommon->DropHold(handle, !LoadCommon::StaysLoaded(handle));
    return;
  }
  zun::log()->Dev("Asset Target is invalid. Name :" + _sAssetName);
}

}  // namespace Zun
