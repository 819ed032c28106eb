/*
 * Serves asset, folder and scene loads from one borrow-counted pool: asynchronous requests are
 * queued as tasks, synchronous ones are read in place. A synchronous load builds a key, asks
 * SpawnPooled for it, and on a miss reads the content and registers it through _RegisterAssetPool,
 * which also counts holds per engine asset. UnloadAsset only gives a borrow back; DropHold unloads
 * an asset once no other holder is left. Scenes use the same pool through marker objects, found by
 * name in _sceneToAssetMap. Routines reach the module through _self, so it may go away while they
 * wait.
 */
#include "content/load/load_common.h"

#include <algorithm>

#include "content/load/asset_array.h"
#include "kernel/module/live_module.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_manager.h"
#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/pool/i_object_pool_manager.h"
#include "kernel/pool/object_pool.h"
#include "kernel/reflection/t_func.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

constexpr std::string_view kSceneSuffix = ".kiosa";

}  // namespace

// _self is a shared box around the raw pointer. Shutdown nulls the content while the box lives on,
// so a routine must test both the lock and the pointer inside.
LoadCommon::LoadCommon() : _self(std::make_shared<LoadCommon*>(this)) {
  _dAssetPool = ModuleEntry::GetModule<IObjectPoolManager>()->CreateMultiSpawnObjectPool<ResourceObject>(kAssetPoolName);
  _dAssetPool->SetCapacity(kAssetPoolCapacity);
  _dAssetPool->SetAutoReleaseInterval(kAssetPoolAutoReleaseInterval);
  if (ZunManager* manager = zun::instance()) {
    manager->startRoutine(LoadCatalog(_self));
    initAddAgent();
  }
}

// Covers destruction without Shutdown: a routine that has the box locked then reads null instead
// of a dangling pointer.
LoadCommon::~LoadCommon() { *_self = nullptr; }

void LoadCommon::initAddAgent() {
  for (int i = 0; i < kAgentCount; ++i) {
    // The helpers are named "ResourceLoadAgent0" to "ResourceLoadAgent4". Each agent keeps the
    // module pointer it is given here.
    auto* helper = TFunc::DontDestroyCreate<ResourceAgentHelper>("ResourceLoadAgent" + std::to_string(i));
    _taskPool.AddAgent(std::make_unique<LoadCommonAgent>(helper, this));
  }
}

// Static and given a weak box by value, so the suspended frame does not depend on the module being
// alive when it resumes.
kiosa::Routine LoadCommon::LoadCatalog(std::weak_ptr<LoadCommon*> self) {
  co_await kiosa::NextFrame{};
  std::shared_ptr<LoadCommon*> module = self.lock();
  if (module && *module) (*module)->initResourceLocator();
}

void LoadCommon::initResourceLocator() {
  // An engaged but empty list means the catalog was read and holds nothing; a disengaged one means
  // it was not read yet or the module has shut down.
  _lAddressPaths.emplace();
  _lAddressScenes.emplace();
  lAddressScriptableObjectAssets.emplace();
  bInitEnd = true;
}

void LoadCommon::Update(float elapseSeconds, float realElapseSeconds) {
  _taskPool.Update(elapseSeconds, realElapseSeconds);
}

void LoadCommon::Shutdown() {
  // Tasks go first, so that no load is still running while the pool and the maps are taken down.
  _taskPool.Shutdown();
  _sceneToAssetMap.clear();
  _assetToResourceMap.clear();
  _lAddressPaths.reset();
  _lAddressScenes.reset();
  lAddressScriptableObjectAssets.reset();
  if (_dAssetPool) {
    // At shutdown the pool manager may already be gone; the pool pointer is then just dropped.
    if (IObjectPoolManager* pools = FindLiveModule<IObjectPoolManager>()) pools->DestroyObjectPool(_dAssetPool);
    _dAssetPool = nullptr;
  }
  // Cleared only after the pool: DropHold treats an asset without a count as held by nobody, so
  // clearing earlier would let the first release unload an asset that other entries share.
  _holds.clear();
  LoadCommonAgent::Clear();
  *_self = nullptr;
  ModuleAbstract::Shutdown();
}

// ---- the asset pool ----

int LoadCommon::AssetPool_Capacity() const { return _dAssetPool ? _dAssetPool->Capacity() : 0; }
// After Shutdown there is no pool: the setters do nothing and the getters give 0.
void LoadCommon::SetAssetPool_Capacity(int capacity) {
  if (_dAssetPool) _dAssetPool->SetCapacity(capacity);
}
float LoadCommon::AssetPool_AutoReleaseInterval() const {
  return _dAssetPool ? _dAssetPool->AutoReleaseInterval() : 0;
}
void LoadCommon::SetAssetPool_AutoReleaseInterval(float seconds) {
  if (_dAssetPool) _dAssetPool->SetAutoReleaseInterval(seconds);
}

std::string LoadCommon::ScenePoolKey(const std::string& sceneName) { return "Scene:" + sceneName; }

// A request of kind Any takes the kind of the first file at the path that answers Any, so it
// shares its entry with a request naming that kind. A refused path, or one without such a file,
// keeps Any in its key.
std::string LoadCommon::PoolKey(const std::string& path, kiosa::AssetKind kind, bool directory) const {
  if (!directory && kind == kiosa::AssetKind::Any && kiosa::assetPathError(path, kiosa::PathUse::Asset).empty()) {
    for (const kiosa::AssetFile& file : kiosa::Resources::get().root().filesOf(path)) {
      if (kiosa::kindAnswers(kiosa::AssetKind::Any, file.kind)) {
        kind = file.kind;
        break;
      }
    }
  }
  std::string key = kiosa::kindName(kind);
  // Keeps a folder load apart from a single asset of the same path and kind: with a kind named K,
  // "K[]:icons" against "K:icons".
  if (directory) key += "[]";
  key += ':';
  key += path;
  return key;
}

// A hit counts one more borrower, which the caller has to give back or hand on. A null result
// leaves no borrow behind.
ResourceObject* LoadCommon::SpawnPooled(const std::string& key) {
  if (!_dAssetPool) return nullptr;
  ResourceObject* wrapper = _dAssetPool->Spawn(key);
  if (!wrapper || wrapper->Target().alive()) return wrapper;
  // Copied, because releasing the entry can destroy the wrapper that holds the target.
  const ObjectTarget dead = wrapper->Target();
  zun::log()->Warning("Asset '" + wrapper->AssetName() + "' was unloaded outside the load module; it is read again.");
  // Marks the dead entry as releasable even if it was registered with bCanRelease false; otherwise
  // it could stay and be found again under this key.
  wrapper->SetCustomCanReleaseFlag(true);
  // Undoes the borrow that Spawn took above, so this lookup does not itself hold the entry when
  // its release is asked for.
  _dAssetPool->Unspawn(dead);
  _dAssetPool->ReleaseObject(dead);
  return nullptr;
}

// `holder` keeps objects made by this module alive, such as an AssetArray or a scene marker; an
// engine asset loaded singly passes null. The pool owns the wrapper, and the returned reference
// and the map entry only point to it.
ResourceObject& LoadCommon::_RegisterAssetPool(const std::string& key, const std::string& path,
                                               const ObjectTarget& target, std::shared_ptr<kiosa::Object> holder,
                                               bool bCanRelease) {
  if (!_dAssetPool) throw Exception("The load module has shut down.");
  std::unique_ptr<ResourceObject> wrapper = ResourceObject::Create(key, path, target, std::move(holder), this,
                                                                   bCanRelease);
  ResourceObject* raw = wrapper.get();
  // Take the holds first: a release pass inside Register must not unload an asset it shares.
  TakeHolds(*target.get());
  try {
    _dAssetPool->Register(std::move(wrapper), true);
  } catch (...) {
    // Register failed, so the holds taken above are undone item by item. They are dropped with
    // `unload` false, which corrects the counts without touching the assets in memory.
    ForgetAsset(target);
    if (auto* array = dynamic_cast<AssetArray*>(target.get()))
      for (const auto& item : array->Items()) DropHold(item, false);
    else
      DropHold(target.as<kiosa::Asset>(), false);
    throw;
  }
  // Entered only after Register succeeded, so a failed registration leaves no pointer to a
  // destroyed wrapper.
  _assetToResourceMap[target.id()] = raw;
  return *raw;
}

ResourceObject& LoadCommon::RegisterLoaded(const std::string& key, const std::string& path, const Payload& asset,
                                           std::shared_ptr<kiosa::Object> holder, bool bCanRelease) {
  // handle() is null when the payload holds something other than an object handle, and a handle
  // may also have died before it arrived. Both raise here, before anything is registered.
  const kiosa::Handle<kiosa::Object>* target = asset.handle();
  if (!target || !target->alive()) throw Exception("Asset '" + path + "' arrived without an object.");
  return _RegisterAssetPool(key, path, *target, std::move(holder), bCanRelease);
}

// A folder counts one hold on each item and a single asset one on itself; a scene marker counts
// none. With a folder of three assets, one of them also loaded alone, that one has 2 holds and the
// others 1, so releasing the folder leaves it at 1 and in memory.
void LoadCommon::TakeHolds(const kiosa::Object& target) {
  if (auto* array = dynamic_cast<const AssetArray*>(&target)) {
    for (const auto& item : array->Items())
      if (item.id()) ++_holds[item.id()];
  } else if (dynamic_cast<const kiosa::Asset*>(&target)) {
    ++_holds[target.id()];
  }
}

void LoadCommon::DropHold(const kiosa::Handle<kiosa::Asset>& asset, bool unload) {
  auto it = _holds.find(asset.id());
  // Other wrappers still hold the asset, so only the count goes down. An asset without a count
  // falls through and is treated as let go by its last holder.
  if (it != _holds.end() && --it->second > 0) return;
  if (it != _holds.end()) _holds.erase(it);
  if (!unload || !asset.alive()) return;
  // During teardown the player or its resource system may already be gone; the unload is then
  // skipped.
  if (kiosa::Player* player = kiosa::Player::currentOrNull())
    if (auto* resources = player->findSystem<kiosa::Resources>()) resources->unload(asset);
}

bool LoadCommon::StaysLoaded(const kiosa::Handle<kiosa::Asset>& asset) {
  return asset.as<kiosa::ObjectTemplate>().alive();
}

void LoadCommon::ForgetAsset(const ObjectTarget& target) { _assetToResourceMap.erase(target.id()); }

int LoadCommon::BorrowCount(const kiosa::Handle<kiosa::Object>& asset) const {
  // The record lookup is made on the concrete pool type; a missing pool or one of another type
  // gives 0.
  auto* pool = dynamic_cast<const ObjectPool<ResourceObject>*>(_dAssetPool);
  const auto* record = pool ? pool->FindRecord(asset) : nullptr;
  return record ? record->SpawnCount() : 0;
}

// Walks all pooled entries and compares their keys, so the cost grows with the pool, but no
// borrower is added.
ObjectTarget LoadCommon::PooledTarget(const std::string& path, kiosa::AssetKind kind, bool directory) const {
  const std::string key = PoolKey(path, kind, directory);
  for (const auto& [id, wrapper] : _assetToResourceMap)
    if (wrapper->Name() == key) return wrapper->Target();
  return {};
}

int LoadCommon::BorrowCount(const std::string& path, kiosa::AssetKind kind, bool directory) const {
  const ObjectTarget target = PooledTarget(path, kind, directory);
  return target.id() ? BorrowCount(target) : 0;
}

bool LoadCommon::IsPooled(const std::string& path, kiosa::AssetKind kind, bool directory) const {
  return _dAssetPool && _dAssetPool->CanSpawn(PoolKey(path, kind, directory));
}

// ---- asynchronous loads ----

void LoadCommon::LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks) {
  LoadAssetAsync(path, kiosa::AssetKind::Any, callbacks, Payload(), true);
}

void LoadCommon::LoadAssetAsync(const std::string& path, LoadSuccessCallback successCallback) {
  // An empty successCallback raises here, before the path is looked at, so an empty path does not
  // hide it.
  LoadAssetAsync(path, kiosa::AssetKind::Any, LoadCallbacks(std::move(successCallback)), Payload(), true);
}

void LoadCommon::LoadAssetAsync(const std::string& path, LoadSuccessCallback successCallback,
                                const Payload& userData) {
  LoadAssetAsync(path, kiosa::AssetKind::Any, LoadCallbacks(std::move(successCallback)), userData, true);
}

void LoadCommon::LoadAssetAsync(const std::string& path, const LoadCallbacks& callbacks, const Payload& userData) {
  LoadAssetAsync(path, kiosa::AssetKind::Any, callbacks, userData, true);
}

void LoadCommon::LoadAssetAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                                const Payload& userData) {
  LoadAssetAsync(path, assetType, callbacks, userData, true);
}

void LoadCommon::LoadAssetAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                                const Payload& userData, bool bCanRelease) {
  // No callback runs in this case, not even the failure one, so a caller must not wait for an
  // answer.
  if (path.empty()) {
    zun::log()->Error("Zun.load LoadAssetAsync path ::{null}");
    return;
  }
  _taskPool.AddTask(LoadResourceTask::Create(path, assetType, callbacks, false, userData, bCanRelease));
}

void LoadCommon::LoadAssetAllAsync(const std::string& path, kiosa::AssetKind assetType, const LoadCallbacks& callbacks,
                                   bool bCanRelease, const Payload& userData) {
  // There is no empty-path check as in LoadAssetAsync, because an empty folder path is a valid
  // request.
  _taskPool.AddTask(LoadResourceTask::Create(path, assetType, callbacks, true, userData, bCanRelease));
}

void LoadCommon::LoadAssetAllAsync(const std::string& path, const LoadCallbacks& callbacks) {
  LoadAssetAllAsync(path, kiosa::AssetKind::Any, callbacks, true, Payload());
}

// ---- synchronous loads ----

kiosa::Handle<kiosa::Asset> LoadCommon::LoadAsset(const std::string& path) {
  return LoadAssetOfKind(path, kiosa::AssetKind::Any, true);
}

// Every successful call adds one borrower and needs one UnloadAsset. Two loads of the same path
// and kind give a BorrowCount of 2, and two unloads bring it to 0 with the asset still pooled. On
// a hit bCanRelease is ignored: the entry keeps the setting of its first load.
kiosa::Handle<kiosa::Asset> LoadCommon::LoadAssetOfKind(const std::string& path, kiosa::AssetKind kind,
                                                        bool bCanRelease) {
  const std::string key = PoolKey(path, kind, false);
  if (ResourceObject* pooled = SpawnPooled(key)) return pooled->Target().as<kiosa::Asset>();
  const kiosa::Handle<kiosa::Asset> asset = kiosa::Resources::get().load(path, kind);
  // A failed load registers nothing, so a later call tries to read the asset again.
  if (!asset) return {};
  _RegisterAssetPool(key, path, asset, nullptr, bCanRelease);
  return asset;
}

ResourceObject* LoadCommon::BorrowFolder(const std::string& path, kiosa::AssetKind kind) {
  const std::string key = PoolKey(path, kind, true);
  if (ResourceObject* pooled = SpawnPooled(key)) return pooled;
  if (std::string refusal = kiosa::assetPathError(path, kiosa::PathUse::Folder); !refusal.empty()) {
    zun::log()->Error(refusal);
    return nullptr;
  }
  auto array = std::make_shared<AssetArray>(kiosa::Resources::get().loadAll(path, kind));
  // Taken before the call below, because `array` is moved away in that same argument list.
  const ObjectTarget target(array.get());
  return &_RegisterAssetPool(key, path, target, std::move(array), true);
}

// The borrow lies on the folder's AssetArray, not on the copied items. PooledTarget with
// `directory` true gives the handle that UnloadAsset needs to return it.
std::vector<kiosa::Handle<kiosa::Asset>> LoadCommon::LoadAssetsOfKind(const std::string& path,
                                                                      kiosa::AssetKind kind) {
  ResourceObject* folder = BorrowFolder(path, kind);
  if (!folder) return {};
  // The cast relies on every folder key being registered with an AssetArray as its target.
  return static_cast<const AssetArray*>(folder->Target().get())->Items();
}

// Takes the first live item with that name and gives the folder borrow back before returning. The
// asset therefore carries no borrow of its own: it stays in memory through the folder entry's
// hold, and the caller has nothing to return.
kiosa::Handle<kiosa::Asset> LoadCommon::LoadSubAsset(const std::string& path, kiosa::AssetKind kind,
                                                     const std::string& subName, std::string_view typeName) {
  kiosa::Handle<kiosa::Asset> found;
  if (ResourceObject* folder = BorrowFolder(path, kind)) {
    const ObjectTarget target = folder->Target();
    for (const kiosa::Handle<kiosa::Asset>& item : static_cast<const AssetArray*>(target.get())->Items()) {
      if (item && item->name() == subName) {
        found = item;
        break;
      }
    }
    _dAssetPool->Unspawn(target);
  }
  if (!found)
    zun::log()->Error("LoadCommon LoadAsset Fail --- T:" + std::string(typeName) + " subName:" + subName +
                      "-- path:" + path);
  return found;
}

void LoadCommon::UnloadAsset(const kiosa::Handle<kiosa::Object>& asset) {
  if (!asset.id()) throw Exception("Asset is invalid.");
  // The map tells pooled assets from foreign ones, so an asset this module does not hold ends in a
  // log line and never reaches the pool.
  if (_dAssetPool && _assetToResourceMap.count(asset.id())) {
    _dAssetPool->Unspawn(asset);
    return;
  }
  zun::log()->Dev(TString::format("UnloadAsset Fail --- asset:{0} no in _dAssetPool", TargetText(asset)));
}

void LoadCommon::UnloadAsset(const Payload& asset) {
  if (asset.empty()) throw Exception("Asset is invalid.");
  if (const kiosa::Handle<kiosa::Object>* handle = asset.handle()) return UnloadAsset(*handle);
  // A payload that is not an object handle cannot name a pooled asset, so it is only logged.
  zun::log()->Dev(TString::format("UnloadAsset Fail --- asset:{0} no in _dAssetPool", asset.describe()));
}

// ---- scenes ----

void LoadCommon::LoadSceneAsync(const std::string& sceneName, const LoadSceneCallbacks& callbacks,
                                const Payload& userData) {
  // The address is resolved now, not when the task runs, so a request made before the catalog
  // routine has run uses the plain name.
  _taskPool.AddTask(LoadSceneTask::Create(GetSceneAddress(sceneName), callbacks, userData));
}

void LoadCommon::AddSceneAsset(const std::string& sceneName, const ObjectTarget& marker) {
  // emplace does not overwrite: on a duplicate the first marker stays registered and the call
  // raises.
  if (!_sceneToAssetMap.emplace(sceneName, marker).second)
    throw Exception(TString::format("Scene asset '{0}' is already registered.", sceneName));
}

void LoadCommon::UnloadScene(const std::string& sceneName, const UnloadSceneCallbacks& unloadSceneCallbacks,
                             const Payload& userData) {
  auto it = _sceneToAssetMap.find(sceneName);
  if (it == _sceneToAssetMap.end()) throw Exception(TString::format("Can not find asset of scene '{0}'.", sceneName));
  const ObjectTarget marker = it->second;
  // Erased before anything else happens, so a second UnloadScene for the same name raises instead
  // of returning the same borrow twice.
  _sceneToAssetMap.erase(it);
  if (_dAssetPool && _assetToResourceMap.count(marker.id())) _dAssetPool->Unspawn(marker);
  if (ZunManager* manager = zun::instance())
    manager->startRoutine(UnloadSceneGo(_self, sceneName, unloadSceneCallbacks, userData));
  else if (unloadSceneCallbacks.UnloadSceneFailureCallback())
    unloadSceneCallbacks.UnloadSceneFailureCallback()(sceneName, userData);  // no frames to wait for
  // Looked up again, because the entry may have left the pool since the first test, for instance
  // through the failure callback.
  if (_dAssetPool && _assetToResourceMap.count(marker.id())) _dAssetPool->ReleaseObject(marker);
}

// Everything is taken by value, since references to the caller's arguments would dangle after the
// first wait.
kiosa::Routine LoadCommon::UnloadSceneGo(std::weak_ptr<LoadCommon*> self, std::string sceneAssetName,
                                         UnloadSceneCallbacks callbacks, Payload userData) {
  const std::string name = GetSceneName(sceneAssetName);
  std::shared_ptr<kiosa::SceneOperation> operation;
  // An invalid name never reaches the engine; it leaves `operation` null and is reported as a
  // refusal below.
  if (!name.empty()) operation = kiosa::SceneManager::get().unloadSceneAsync(name);
  if (!operation) {
    // Refused (not loaded, or the last loaded scene): report it, never leave it hanging.
    co_await kiosa::NextFrame{};
    // Locked only after the wait, because the module may have shut down in that frame. The failure
    // callback still runs then, and it runs after the scene is restored, so it can call
    // UnloadScene again.
    std::shared_ptr<LoadCommon*> module = self.lock();
    if (module && *module) (*module)->RestoreSceneAsset(sceneAssetName);
    if (callbacks.UnloadSceneFailureCallback()) callbacks.UnloadSceneFailureCallback()(sceneAssetName, userData);
    co_return;
  }
  while (!operation->isDone()) co_await kiosa::NextFrame{};
  if (operation->succeeded())
    callbacks.UnloadSceneSuccessCallback()(sceneAssetName, userData);
  else if (callbacks.UnloadSceneFailureCallback())
    callbacks.UnloadSceneFailureCallback()(sceneAssetName, userData);
}

// UnloadScene has already dropped the old marker, so a new one is made and registered with one
// borrower, which the next UnloadScene returns. Nothing happens if the name was registered again
// meanwhile or the scene is no longer loaded.
void LoadCommon::RestoreSceneAsset(const std::string& sceneName) {
  if (!_dAssetPool || _sceneToAssetMap.count(sceneName)) return;
  const std::string bare = GetSceneName(sceneName);
  if (bare.empty()) return;
  const kiosa::SceneHandle scene = kiosa::SceneManager::get().sceneByName(bare);
  if (!scene.isValid()) return;
  auto marker = std::make_shared<SceneAsset>(scene);
  const ObjectTarget target(marker.get());
  _RegisterAssetPool(ScenePoolKey(sceneName), sceneName, target, std::move(marker), true);
  AddSceneAsset(sceneName, target);
}

// Compares bare names, so a catalog entry "maps/Town.kiosa" would answer the request "Town".
// Without a match the name is used as given.
std::string LoadCommon::GetSceneAddress(const std::string& sceneName) const {
  if (!_lAddressScenes) return sceneName;
  auto it = std::find_if(_lAddressScenes->begin(), _lAddressScenes->end(),
                         [&](const std::string& address) { return GetSceneName(address) == sceneName; });
  return it == _lAddressScenes->end() ? sceneName : *it;
}

// "maps/Town.kiosa" is cut after the slash to "Town.kiosa" and then to "Town".
std::string LoadCommon::GetSceneName(const std::string& sSceneAddress) {
  if (sSceneAddress.empty()) {
    zun::log()->Error("Scene asset name is invalid.");
    return {};
  }
  const size_t slash = sSceneAddress.rfind('/');
  std::string name = slash == std::string::npos ? sSceneAddress : sSceneAddress.substr(slash + 1);
  if (name.empty()) {
    zun::log()->Error(TString::format("Scene asset name '{0}' is invalid.", sSceneAddress));
    return {};
  }
  const size_t suffix = name.rfind(kSceneSuffix);
  // The position must be at least 1, so a name that is just ".kiosa" is kept and does not become
  // empty.
  if (suffix != std::string::npos && suffix >= 1) name.erase(suffix);
  return name;
}

// ---- the address catalog (always empty) ----

bool LoadCommon::isAddressAssets(const std::string& location) const {
  // The optional is tested first, because the list does not exist before the catalog routine has
  // run or after Shutdown.
  return _lAddressPaths && std::find(_lAddressPaths->begin(), _lAddressPaths->end(), location) != _lAddressPaths->end();
}

// The result is empty whatever the arguments are; the list only decides whether a warning is
// logged.
Payload LoadCommon::getResourceLocation(const std::string& location, kiosa::AssetKind, bool bWarning) const {
  if (bWarning && isAddressAssets(location)) zun::log()->Warning("getResourceLocation Fail Path :: " + location);
  return {};
}

Payload LoadCommon::getResourceLocations(const std::string&, kiosa::AssetKind) const { return {}; }

}  // namespace Zun
