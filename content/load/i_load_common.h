#pragma once
// The framework's one door to the packaged content (zun::load()): synchronous and asynchronous
// loads of one asset by path or of every asset of a kind under a folder, through an asset pool
// that answers later requests for the same path and kind from memory.
//
// Assets are borrowed: every successful load counts one borrower, who gives the asset back once
// with UnloadAsset. T is an engine asset class (kiosa::TextAsset, Sprite, TextureAsset,
// ObjectTemplate, SettingsAsset, AudioClipAsset) or kiosa::Asset for any kind. Asynchronous
// results never arrive inside the requesting call; the earliest is the module's next tick.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/load/load_callbacks.h"
#include "engine/resources/asset.h"
#include "kernel/base/type_name.h"

namespace Zun {

/// The asset kind a request for T asks for: Any for kiosa::Asset.
template <class T>
constexpr kiosa::AssetKind AssetKindOf() {
  static_assert(std::is_base_of_v<kiosa::Asset, T>, "T is an engine asset class");
  if constexpr (std::is_same_v<T, kiosa::Asset>)
    return kiosa::AssetKind::Any;
  else
    return T::kKind;
}

class ILoadCommon {
 public:
  virtual ~ILoadCommon() = default;

  virtual int AssetPool_Capacity() const = 0;
  virtual void SetAssetPool_Capacity(int capacity) = 0;
  virtual float AssetPool_AutoReleaseInterval() const = 0;
  virtual void SetAssetPool_AutoReleaseInterval(float seconds) = 0;

  /// Asynchronous load filtered to T, releasable.
  template <class T>
  void LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks) {
    LoadAssetAsync(path, AssetKindOf<T>(), callbacks, Payload());
  }
  template <class T>
  void LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks, const Payload& userData) {
    LoadAssetAsync(path, AssetKindOf<T>(), callbacks, userData);
  }
  /// Any kind, releasable, no user data.
  virtual void LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks) = 0;
  virtual void LoadAssetAsync(const std::string& path, LoadSuccessCallback successCallback) = 0;
  virtual void LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks, const Payload& userData) = 0;
  /// The kind given at run time (Any: whatever the path holds), releasable.
  virtual void LoadAssetAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                              const Payload& userData) = 0;

  /// Synchronous load, releasable; empty when missing.
  template <class T>
  kiosa::Handle<T> LoadAsset(const std::string& path) {
    return Typed<T>(LoadAssetOfKind(path, AssetKindOf<T>(), true));
  }
  /// The asset named `subName` among every T under `path` (a sprite sheet's sprite). The folder
  /// is borrowed for the lookup and given back, so the lookup leaves no borrow to return.
  template <class T>
  kiosa::Handle<T> LoadAsset(const std::string& path, const std::string& subName) {
    return LoadSubAsset(path, AssetKindOf<T>(), subName, FullTypeName<T>()).template as<T>();
  }
  template <class T>
  kiosa::Handle<T> LoadAsset(const std::string& path, const char* subName) {
    return LoadAsset<T>(path, std::string(subName ? subName : ""));
  }
  /// Synchronous load; false pins the asset in the pool.
  template <class T>
  kiosa::Handle<T> LoadAsset(const std::string& path, bool bCanRelease) {
    return Typed<T>(LoadAssetOfKind(path, AssetKindOf<T>(), bCanRelease));
  }
  /// Every T under the folder `path`, sorted by path; one borrow of the folder.
  template <class T>
  std::vector<kiosa::Handle<T>> LoadAssets(const std::string& path) {
    std::vector<kiosa::Handle<T>> out;
    for (const kiosa::Handle<kiosa::Asset>& a : LoadAssetsOfKind(path, AssetKindOf<T>())) out.push_back(a.as<T>());
    return out;
  }
  /// Any kind.
  virtual kiosa::Handle<kiosa::Asset> LoadAsset(const std::string& path) = 0;
  /// Gives a borrowed asset (or a folder's AssetArray) back. Raises "Asset is invalid." for none;
  /// an object the pool does not hold is reported at Dev level and changes nothing.
  virtual void UnloadAsset(const kiosa::Handle<kiosa::Object>& asset) = 0;
  template <class T>
  void UnloadAsset(const kiosa::Handle<T>& asset) {
    UnloadAsset(kiosa::Handle<kiosa::Object>(asset));
  }
  /// The same for the boxed asset an asynchronous load delivered.
  virtual void UnloadAsset(const Payload& asset) = 0;

  // The run-time forms behind the templates.
  virtual kiosa::Handle<kiosa::Asset> LoadAssetOfKind(const std::string& path, kiosa::AssetKind kind,
                                                      bool bCanRelease) = 0;
  virtual kiosa::Handle<kiosa::Asset> LoadSubAsset(const std::string& path, kiosa::AssetKind kind,
                                                   const std::string& subName, std::string_view typeName) = 0;
  virtual std::vector<kiosa::Handle<kiosa::Asset>> LoadAssetsOfKind(const std::string& path,
                                                                    kiosa::AssetKind kind) = 0;

 private:
  template <class T>
  kiosa::Handle<T> Typed(const kiosa::Handle<kiosa::Asset>& asset) {
    kiosa::Handle<T> typed = asset.as<T>();
    if (asset && !typed) UnloadAsset(kiosa::Handle<kiosa::Object>(asset));  // never keep a borrow the caller cannot see
    return typed;
  }
};

}  // namespace Zun
