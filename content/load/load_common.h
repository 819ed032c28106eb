#pragma once
// The load module (priority 5, zun::load()). Asynchronous requests become tasks of a task pool
// run by five agents (asset and folder tasks before scene tasks); every loaded asset sits in the
// multi-spawn object pool "Asset Pool" (capacity 100, a release pass every 120 s of real time,
// no expiry) under its pool key: the asset kind and the path exactly as the caller wrote it. So a
// later request for the same path and kind is answered from memory and counts one more borrower,
// and loading one path as another kind makes an entry of its own. Unused releasable assets leave
// memory only when the pool is over capacity, when released explicitly, or at shutdown; an engine
// asset shared by several entries (a folder's element loaded alone too) is unloaded only when the
// last of them lets it go.
//
// The module also loads scenes additively and unloads them for the scene module. It is ticked
// from the frame after its creation (the address catalog routine, which finds an empty catalog).
// Without the framework manager it has no agents and never ends its initialisation.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/events/scene_callbacks.h"
#include "content/load/i_load_common.h"
#include "content/load/load_common_agent.h"
#include "content/load/load_tasks.h"
#include "content/load/resource_agent_helper.h"
#include "content/load/resource_object.h"
#include "engine/core/routine.h"
#include "kernel/module/module_abstract.h"
#include "kernel/pool/i_object_pool.h"
#include "kernel/pool/object_target.h"
#include "kernel/pool/task_pool.h"

namespace Zun {

class AssetArray;
class SceneAsset;

class LoadCommon : public ModuleAbstract, public ILoadCommon {
 public:
  using ResourceAgentHelper = Zun::ResourceAgentHelper;
  using LoadCommonAgent = Zun::LoadCommonAgent;
  using ResourceObject = Zun::ResourceObject;
  using LoadTaskBase = Zun::LoadTaskBase;
  using LoadResourceTask = Zun::LoadResourceTask;
  using LoadSceneTask = Zun::LoadSceneTask;
  using AssetArray = Zun::AssetArray;
  using SceneAsset = Zun::SceneAsset;

  /// Always Resource: the address catalog is empty.
  enum class LoadMode : uint8_t { Resource = 0, Addressable = 1 };

  static constexpr int kAgentCount = 5;
  static constexpr const char* kAssetPoolName = "Asset Pool";
  static constexpr int kAssetPoolCapacity = 100;
  static constexpr float kAssetPoolAutoReleaseInterval = 120;

  LoadCommon();
  ~LoadCommon() override;

  int iPriority() const override { return 5; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  /// Drops waiting and running tasks without callbacks, destroys the asset pool (unloading every
  /// releasable asset) and empties the set of loading paths. The agents' objects stay.
  void Shutdown() override;

  using ILoadCommon::LoadAsset;
  using ILoadCommon::LoadAssetAsync;
  using ILoadCommon::UnloadAsset;

  int AssetPool_Capacity() const override;
  void SetAssetPool_Capacity(int capacity) override;
  float AssetPool_AutoReleaseInterval() const override;
  void SetAssetPool_AutoReleaseInterval(float seconds) override;

  void LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks) override;
  void LoadAssetAsync(const std::string& path, LoadSuccessCallback successCallback) override;
  void LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks, const Payload& userData) override;
  void LoadAssetAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                      const Payload& userData) override;
  void LoadAssetAsync(const std::string& path, LoadSuccessCallback successCallback, const Payload& userData);
  /// The core of every asynchronous asset load. An empty path logs the Error
  /// "Zun.load LoadAssetAsync path ::{null}" and queues nothing.
  void LoadAssetAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                      const Payload& userData, bool bCanRelease);

  /// The core of the asynchronous folder load; the success callback gets the folder's AssetArray
  /// (empty for an empty folder). "" is the whole content root.
  void LoadAssetAllAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                         bool bCanRelease, const Payload& userData);
  void LoadAssetAllAsync(const std::string& path, const LoadCallbacks& callbacks);
  template <class T>
  void LoadAssetAllAsync(const std::string& path, const LoadCallbacks& callbacks, bool bCanRelease = true) {
    LoadAssetAllAsync(path, AssetKindOf<T>(), callbacks, bCanRelease, Payload());
  }
  template <class T>
  void LoadAssetAllAsync(const std::string& path, const LoadCallbacks& callbacks, bool bCanRelease,
                         const Payload& userData) {
    LoadAssetAllAsync(path, AssetKindOf<T>(), callbacks, bCanRelease, userData);
  }

  kiosa::Handle<kiosa::Asset> LoadAsset(const std::string& path) override;
  kiosa::Handle<kiosa::Asset> LoadAssetOfKind(const std::string& path, kiosa::AssetKind kind,
                                              bool bCanRelease) override;
  kiosa::Handle<kiosa::Asset> LoadSubAsset(const std::string& path, kiosa::AssetKind kind, const std::string& subName,
                                           std::string_view typeName) override;
  std::vector<kiosa::Handle<kiosa::Asset>> LoadAssetsOfKind(const std::string& path, kiosa::AssetKind kind) override;
  void UnloadAsset(const kiosa::Handle<kiosa::Object>& asset) override;
  void UnloadAsset(const Payload& asset) override;

  /// An additive scene load (priority 0). On success the scene stands in the asset pool under
  /// its name until UnloadScene.
  void LoadSceneAsync(const std::string& sceneName, const LoadSceneCallbacks& callbacks, const Payload& userData = {});
  /// Raises "Can not find asset of scene '{0}'." for a scene this module did not load (or already
  /// unloaded). The engine unloads the scene asynchronously; the success callback runs once it is
  /// done. When the engine refuses (no such loaded scene, or the last one), the failure callback
  /// runs in the next frame and a scene that is still loaded stays known for a later attempt.
  void UnloadScene(const std::string& sceneName, const UnloadSceneCallbacks& unloadSceneCallbacks,
                   const Payload& userData = {});

  /// The scene's address: the catalog's entry of that scene name, else the name itself.
  std::string GetSceneAddress(const std::string& sceneName) const;
  /// The bare scene name of an address: the text after the last '/', without a ".kiosa" suffix
  /// that is not the whole text. An empty address logs "Scene asset name is invalid.", one ending
  /// in '/' "Scene asset name '{0}' is invalid."; both give "".
  static std::string GetSceneName(const std::string& sSceneAddress);

  LoadMode loadMode = LoadMode::Resource;

  // ---- inspection ----
  IObjectPool<ResourceObject>* AssetPool() const { return _dAssetPool; }
  const TaskPool<LoadTaskBase>& Tasks() const { return _taskPool; }
  /// Outstanding borrows of a pooled asset (or AssetArray); 0 when the pool does not hold it.
  int BorrowCount(const kiosa::Handle<kiosa::Object>& asset) const;
  /// The same for the pooled load of `path` as `kind` (a folder load when `directory`).
  int BorrowCount(const std::string& path, kiosa::AssetKind kind, bool directory = false) const;
  /// What the pool holds for that load (an asset, an AssetArray); empty when nothing.
  ObjectTarget PooledTarget(const std::string& path, kiosa::AssetKind kind, bool directory = false) const;
  /// Whether the pool holds a load of `path` as `kind` (a folder load when `directory`).
  bool IsPooled(const std::string& path, kiosa::AssetKind kind, bool directory = false) const;
  bool HasSceneAsset(const std::string& sceneName) const { return _sceneToAssetMap.count(sceneName) > 0; }

 private:
  friend class Zun::LoadCommonAgent;
  friend class Zun::ResourceObject;

  static std::string ScenePoolKey(const std::string& sceneName);
  /// The pool key of a request; a single asset of no kind is keyed by the kind the path answers.
  std::string PoolKey(const std::string& path, kiosa::AssetKind kind, bool directory) const;
  /// The pooled wrapper of that key, spawned once more; null when none. A wrapper whose asset
  /// was unloaded behind the pool's back is given back and dropped instead.
  ResourceObject* SpawnPooled(const std::string& key);
  /// Registers a load in the pool as spawned once (one borrower).
  ResourceObject& _RegisterAssetPool(const std::string& key, const std::string& path, const ObjectTarget& target,
                                     std::shared_ptr<kiosa::Object> holder, bool bCanRelease);
  ResourceObject& RegisterLoaded(const std::string& key, const std::string& path, const Payload& asset,
                                 std::shared_ptr<kiosa::Object> holder, bool bCanRelease);
  /// The folder's wrapper, borrowed once (loaded and registered when not pooled); null for a
  /// refused path.
  ResourceObject* BorrowFolder(const std::string& path, kiosa::AssetKind kind);
  void AddSceneAsset(const std::string& sceneName, const ObjectTarget& marker);
  /// Registers a new marker for a scene that the engine still holds after a refused unload.
  void RestoreSceneAsset(const std::string& sceneName);
  void ForgetAsset(const ObjectTarget& target);
  void TakeHolds(const kiosa::Object& target);
  /// One wrapper lets the asset go; at the last, `unload` unloads it from memory.
  void DropHold(const kiosa::Handle<kiosa::Asset>& asset, bool unload);
  /// Assets never unloaded by a wrapper's release: templates.
  static bool StaysLoaded(const kiosa::Handle<kiosa::Asset>& asset);

  void initAddAgent();
  void initResourceLocator();
  bool isAddressAssets(const std::string& location) const;
  /// The catalog location of an asset: always none, since the catalog is empty.
  Payload getResourceLocation(const std::string& location, kiosa::AssetKind kind, bool bWarning) const;
  Payload getResourceLocations(const std::string& location, kiosa::AssetKind kind) const;

  static kiosa::Routine LoadCatalog(std::weak_ptr<LoadCommon*> self);
  static kiosa::Routine UnloadSceneGo(std::weak_ptr<LoadCommon*> self, std::string sceneAssetName,
                                      UnloadSceneCallbacks callbacks, Payload userData);

  TaskPool<LoadTaskBase> _taskPool;
  IObjectPool<ResourceObject>* _dAssetPool = nullptr;
  std::unordered_map<kiosa::ObjectId, ResourceObject*, ObjectIdHash> _assetToResourceMap;
  std::unordered_map<std::string, ObjectTarget> _sceneToAssetMap;
  std::unordered_map<kiosa::ObjectId, int, ObjectIdHash> _holds;  // wrappers holding each engine asset
  std::optional<std::vector<std::string>> _lAddressPaths;
  std::optional<std::vector<std::string>> _lAddressScenes;
  std::optional<std::vector<std::string>> lAddressScriptableObjectAssets;
  std::shared_ptr<LoadCommon*> _self;  // routines hold it weakly; cleared at shutdown
};

}  // namespace Zun
