#pragma once
// The engine-facing helper of one load agent: a behaviour on the agent's scene object
// ("ResourceLoadAgent" and the agent's index). Its per-frame callback, which runs independently
// of the framework's module tick, checks the pending asset request, then the pending scene
// operation: while one runs it reports the progress every frame; when it is done it reports the
// completion or the error. A scene operation's own completion notification runs the same check,
// and whichever sees the operation done first reports it.

#include <memory>
#include <string>

#include "content/events/module_event.h"
#include "content/load/i_load_common_helper.h"
#include "engine/core/component.h"
#include "engine/resources/asset_request.h"
#include "engine/resources/scene_operation.h"

namespace Zun {

class ResourceAgentHelper : public kiosa::Behaviour, public ILoadCommonHelper {
 public:
  void AddLoadResourceAgentHelperUpdate(const EventHandler<LoadUpdateEventArgs>& handler) override;
  void RemoveLoadResourceAgentHelperUpdate(const EventHandler<LoadUpdateEventArgs>& handler) override;
  void AddLoadResourceAgentHelperLoadComplete(const EventHandler<LoadCompleteEventArgs>& handler) override;
  void RemoveLoadResourceAgentHelperLoadComplete(const EventHandler<LoadCompleteEventArgs>& handler) override;
  void AddLoadResourceAgentHelperError(const EventHandler<LoadErrorEventArgs>& handler) override;
  void RemoveLoadResourceAgentHelperError(const EventHandler<LoadErrorEventArgs>& handler) override;

  void LoadAssetAsync(const std::string& assetName, kiosa::AssetKind assetType, const Payload& resource) override;
  void LoadSceneAsync(const std::string& sceneName, const Payload& resource) override;
  void LoadAssetAllAsync(const std::string& path, kiosa::AssetKind assetType, const Payload& resource) override;
  void Reset() override;

  /// The path or scene name being loaded; "" while idle.
  const std::string& AssetName() const { return _sAssetName; }
  bool IsBusy() const { return _resourceRequest || _sceneRequest; }

  /// The asset check: progress, completion or error of the pending asset request.
  void UpdateAssetRequest();
  /// The scene check: progress, completion or error of the pending scene operation.
  void UpdateSceneRequest();

 protected:
  void update() override;

 private:
  /// Raises the error event with AssetError and "Can not load asset '{0}' fail {1}".
  void _loadErrorCallBack(const std::string& engineMessage);
  void RaiseNotExist(const std::string& name);
  void Idle();

  ModuleEvent<LoadUpdateEventArgs> _update;
  ModuleEvent<LoadCompleteEventArgs> _complete;
  ModuleEvent<LoadErrorEventArgs> _error;
  std::shared_ptr<kiosa::AssetRequest> _resourceRequest;
  std::shared_ptr<kiosa::SceneOperation> _sceneRequest;
  std::string _sAssetName;
  float _fLastProgress = 0;
};

}  // namespace Zun
