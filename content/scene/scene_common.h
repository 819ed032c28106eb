#pragma once
// The scene module (priority 4, zun::scene()). It loads and unloads scenes through the load
// module, keeps which scenes are loading, loaded and unloading, and an order of loaded scenes,
// most recently loaded first, whose first member is made the active scene (the start scene at
// build index 0 when none is left). Every change of the active scene is queued as a
// SceneActiveChangedEventArgs through the event module; in single mode its delivery unloads the
// scene that was active before. After each switch only the active scene keeps its UI event
// dispatcher and audio listener (scene_input_fix.h).
//
// Every list test accepts a scene's name as the caller wrote it or its address.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/events/module_event.h"
#include "content/events/scene_callbacks.h"
#include "content/scene/i_scene_common.h"
#include "engine/resources/scene_handle.h"
#include "kernel/collections/linked_listed.h"
#include "kernel/events/i_event_common.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class LoadCommon;

class SceneCommon : public ModuleAbstract, public ISceneCommon {
 public:
  SceneCommon();
  ~SceneCommon() override;

  int iPriority() const override { return 4; }
  /// Unsubscribes, unloads every loaded scene that is not unloading yet, empties the lists and
  /// drops every subscriber. Answers that arrive afterwards are ignored.
  void Shutdown() override;

  void AddLoadSceneSuccess(const EventHandler<LoadSceneSuccessEventArgs>& handler) override;
  void RemoveLoadSceneSuccess(const EventHandler<LoadSceneSuccessEventArgs>& handler) override;
  void AddLoadSceneFailure(const EventHandler<LoadSceneFailureEventArgs>& handler) override;
  void RemoveLoadSceneFailure(const EventHandler<LoadSceneFailureEventArgs>& handler) override;
  void AddLoadSceneUpdate(const EventHandler<LoadSceneUpdateEventArgs>& handler) override;
  void RemoveLoadSceneUpdate(const EventHandler<LoadSceneUpdateEventArgs>& handler) override;
  void AddUnloadSceneSuccess(const EventHandler<UnloadSceneSuccessEventArgs>& handler) override;
  void RemoveUnloadSceneSuccess(const EventHandler<UnloadSceneSuccessEventArgs>& handler) override;
  void AddUnloadSceneFailure(const EventHandler<UnloadSceneFailureEventArgs>& handler) override;
  void RemoveUnloadSceneFailure(const EventHandler<UnloadSceneFailureEventArgs>& handler) override;

  /// Raises "Scene asset name is invalid.", "Scene asset '{0}' is being unloaded.", "... is being
  /// loaded." or "... is already loaded." (in this order of checks); nothing changes then.
  void LoadScene(const std::string& sceneAssetName) override;
  void LoadScene(const std::string& sceneAssetName, const Payload& userData) override;
  /// Raises "Scene asset name is invalid.", "... is being unloaded.", "... is being loaded." or
  /// "Scene asset '{0}' is not loaded yet."; nothing changes then.
  void UnloadScene(const std::string& sceneAssetName) override;
  void UnloadScene(const std::string& sceneAssetName, const Payload& userData) override;

  LoadSceneMode LoadMode() const override { return _loadSceneMode; }
  void SetLoadMode(LoadSceneMode mode) override { _loadSceneMode = mode; }

  /// Each raises "Scene asset name is invalid." for an empty name.
  bool SceneIsLoaded(const std::string& sceneAssetName) const;
  bool SceneIsLoading(const std::string& sceneAssetName) const;
  bool SceneIsUnloading(const std::string& sceneAssetName) const;
  /// The loaded scene names, most recently loaded first (the active scene's first).
  std::vector<std::string> SceneOrder() const;

 private:
  bool Listed(const std::vector<std::string>& list, const std::string& sceneAssetName) const;
  /// The loaded entry naming the engine scene `sceneName` (exactly, or by its bare name).
  std::string LoadedEntryOf(const std::string& sceneName) const;

  void refreshSceneOrder();
  void setActiveScene(const kiosa::SceneHandle& scene);
  void _initEventSystem();
  void onSceneActiveChanged(TEventArgs& e);

  void loadSceneSuccessCallback(const std::string& sceneAssetName, float duration, const Payload& userData);
  void loadSceneFailureCallback(const std::string& sceneAssetName, LoadStatus status, const std::string& errorMessage,
                                const Payload& userData);
  void loadSceneUpdateCallback(const std::string& sceneAssetName, float progress, const Payload& userData);
  void UnloadSceneSuccessCallback(const std::string& sceneAssetName, const Payload& userData);
  void UnloadSceneFailureCallback(const std::string& sceneAssetName, const Payload& userData);

  TEventHandler ActiveChangedHandler() { return TEventHandler::Bind(this, &SceneCommon::onSceneActiveChanged); }

  std::vector<std::string> _loadedSceneAssetNames;
  std::vector<std::string> _loadingSceneAssetNames;
  std::vector<std::string> _unloadingSceneAssetNames;
  std::optional<LoadSceneCallbacks> _loadSceneCallbacks;
  std::optional<UnloadSceneCallbacks> _unloadSceneCallbacks;
  ModuleEvent<LoadSceneSuccessEventArgs> LoadSceneSuccess;
  ModuleEvent<LoadSceneFailureEventArgs> LoadSceneFailure;
  ModuleEvent<LoadSceneUpdateEventArgs> LoadSceneUpdate;
  ModuleEvent<UnloadSceneSuccessEventArgs> UnloadSceneSuccess;
  ModuleEvent<UnloadSceneFailureEventArgs> UnloadSceneFailure;
  kiosa::SceneHandle _firstScene;
  /// The active scene as this module last switched to or found it: the previous scene of the
  /// next announced change, also when the engine already moved on by itself.
  kiosa::SceneHandle _announcedActive;
  LinkedListed<std::string> _sceneOrder;
  LoadCommon* _loadCommon = nullptr;
  IEventCommon* _eventCommon = nullptr;
  LoadSceneMode _loadSceneMode = LoadSceneMode::Single;
  std::shared_ptr<SceneCommon*> _alive;  // the load module's answers hold it weakly
};

}  // namespace Zun
