/*
 * Runs engine loads and reports them through three events. An asset or scene load leaves a request
 * that update polls; a folder is loaded within the call, so its completion is raised before
 * LoadAssetAllAsync returns. A finished load is copied out, the helper goes idle, and then the
 * event is raised, because a handler may start the next load on this helper and clearing
 * afterwards would wipe it.
 */
#include "content/load/resource_agent_helper.h"

#include <utility>

#include "content/load/asset_array.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_manager.h"
#include "kernel/text/t_string.h"

namespace Zun {

void ResourceAgentHelper::AddLoadResourceAgentHelperUpdate(const EventHandler<LoadUpdateEventArgs>& handler) {
  _update.Add(handler);
}
void ResourceAgentHelper::RemoveLoadResourceAgentHelperUpdate(const EventHandler<LoadUpdateEventArgs>& handler) {
  _update.Remove(handler);
}
void ResourceAgentHelper::AddLoadResourceAgentHelperLoadComplete(const EventHandler<LoadCompleteEventArgs>& handler) {
  _complete.Add(handler);
}
void ResourceAgentHelper::RemoveLoadResourceAgentHelperLoadComplete(
    const EventHandler<LoadCompleteEventArgs>& handler) {
  _complete.Remove(handler);
}
void ResourceAgentHelper::AddLoadResourceAgentHelperError(const EventHandler<LoadErrorEventArgs>& handler) {
  _error.Add(handler);
}
void ResourceAgentHelper::RemoveLoadResourceAgentHelperError(const EventHandler<LoadErrorEventArgs>& handler) {
  _error.Remove(handler);
}

void ResourceAgentHelper::LoadAssetAsync(const std::string& assetName, kiosa::AssetKind assetType, const Payload&) {
  // Set before the path check, because the error message for a refused path reads the name from
  // this field.
  _sAssetName = assetName;
  if (std::string refusal = kiosa::assetPathError(assetName, kiosa::PathUse::Asset); !refusal.empty())
    return _loadErrorCallBack(refusal);
  _resourceRequest = kiosa::Resources::get().loadAsync(assetName, assetType);
}

void ResourceAgentHelper::LoadAssetAllAsync(const std::string& path, kiosa::AssetKind assetType, const Payload&) {
  _sAssetName = path;
  if (std::string refusal = kiosa::assetPathError(path, kiosa::PathUse::Folder); !refusal.empty())
    return _loadErrorCallBack(refusal);
  auto array = std::make_shared<AssetArray>(kiosa::Resources::get().loadAll(path, assetType));
  // Taken before the array is moved into the event, since the pointer is null after the move. The
  // event's holder then keeps the object alive.
  const kiosa::Handle<kiosa::Object> handle(array.get());
  Idle();
  _complete.Raise(Payload(handle), std::move(array));
}

void ResourceAgentHelper::LoadSceneAsync(const std::string& sceneName, const Payload&) {
  _sAssetName = sceneName;
  std::shared_ptr<kiosa::SceneOperation> operation = kiosa::SceneManager::get().loadSceneAsync(sceneName);
  if (!operation) return _loadErrorCallBack("the engine gives no load operation for it");
  _sceneRequest = operation;
  const kiosa::Handle<ResourceAgentHelper> self(this);
  const std::weak_ptr<kiosa::SceneOperation> watched = operation;
  // The handle covers a helper destroyed in the meantime, and the weak pointer keeps the operation
  // from owning itself through its own callback. Comparing with the current request drops the
  // notice of a load that was reset or replaced; the null test is needed because an idle helper
  // and an expired operation would compare equal.
  operation->onCompleted([self, watched](kiosa::SceneOperation&) {
    ResourceAgentHelper* helper = self.get();
    if (helper && helper->_sceneRequest && helper->_sceneRequest == watched.lock()) helper->UpdateSceneRequest();
  });
}

// Lets go of the pending requests without raising an event. The last progress value stays; Idle
// clears that too.
void ResourceAgentHelper::Reset() {
  _resourceRequest.reset();
  _sceneRequest.reset();
  _sAssetName.clear();
}

void ResourceAgentHelper::Idle() {
  Reset();
  _fLastProgress = 0;
}

void ResourceAgentHelper::update() {
  UpdateAssetRequest();
  UpdateSceneRequest();
}

void ResourceAgentHelper::UpdateAssetRequest() {
  if (!_resourceRequest) return;
  if (!_resourceRequest->isDone()) {
    _fLastProgress = _resourceRequest->progress();
    _update.Raise(_fLastProgress);
    return;
  }
  const kiosa::Handle<kiosa::Asset> asset = _resourceRequest->asset();
  // Copied because Idle empties the field and the not-exist message still needs the name.
  const std::string name = _sAssetName;
  Idle();
  if (asset)
    _complete.Raise(Payload(asset));
  else
    RaiseNotExist(name);
}

void ResourceAgentHelper::UpdateSceneRequest() {
  if (!_sceneRequest) return;
  if (!_sceneRequest->isDone()) {
    _fLastProgress = _sceneRequest->progress();
    _update.Raise(_fLastProgress);
    return;
  }
  // This copy keeps the operation alive past Idle, which drops the helper's own reference before
  // the result is read.
  const std::shared_ptr<kiosa::SceneOperation> operation = _sceneRequest;
  const std::string name = _sAssetName;
  Idle();
  if (!operation->succeeded()) return RaiseNotExist(name);
  auto marker = std::make_shared<SceneAsset>(operation->scene());
  const kiosa::Handle<kiosa::Object> handle(marker.get());
  _complete.Raise(Payload(handle), std::move(marker));
}

void ResourceAgentHelper::_loadErrorCallBack(const std::string& engineMessage) {
  _error.Raise(LoadStatus::AssetError, TString::format("Can not load asset '{0}' fail {1}", _sAssetName, engineMessage));
}

// Takes the name as an argument since the helper is already idle here: "ui/icon" gives "Can not
// load asset 'ui/icon' from asset bundle which is not exist."
void ResourceAgentHelper::RaiseNotExist(const std::string& name) {
  _error.Raise(LoadStatus::AssetError,
               TString::format("Can not load asset '{0}' from asset bundle which is not exist.", name));
}

}  // namespace Zun
