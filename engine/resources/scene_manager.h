#pragma once
// Scenes of a Player: the build list, additive asynchronous loads and unloads, the active scene
// and the notification of its changes.
//
//   SceneManager& scenes = player.system<SceneManager>();   // or SceneManager::get()
//   scenes.openStartScene();                                // build list entry 0, synchronously
//   auto op = scenes.loadSceneAsync("Game");                // by name or asset path
//   op->onCompleted([&](SceneOperation& o) { scenes.setActiveScene(o.scene()); });
//   scenes.onActiveSceneChanged([](const SceneHandle& before, const SceneHandle& now) { ... });
//   scenes.unloadSceneAsync("Game");
//
// The build list is the JSON array of scene asset paths in scenes/build.json ("scenes/Launch",
// "scenes/Game"; index 0 is the start scene), read on first use unless set with setBuildList. A
// scene's name is the last segment of its path; only scenes on the list can be loaded, and a name
// is loaded once at a time. Scene files are read when the load completes (errors name the file,
// node and member, and the load fails without a scene). Unloading takes the scene out of the world
// at once and destroys its objects at the end of the frame; the last loaded scene cannot be
// unloaded. Whenever the active scene changes (setActiveScene, the active scene unloaded, or the
// world switched directly) the listeners hear (previous, active) once, in the order they were
// added, through the engine's exception boundary. Operations advance at the start of each frame,
// right after asset requests; their latency is the Resources latency of the scene's path.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/player.h"
#include "engine/resources/scene_handle.h"
#include "engine/resources/scene_operation.h"

namespace kiosa {

class Resources;

class SceneManager {
 public:
  using ActiveSceneListener = std::function<void(const SceneHandle& previous, const SceneHandle& active)>;
  using ListenerToken = uint64_t;

  explicit SceneManager(Player& player);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The scene manager of the current player.
  static SceneManager& get();

  // ---- build list ----
  const std::vector<std::string>& buildList();
  void setBuildList(std::vector<std::string> scenePaths);
  /// The build index of a scene given by asset path or name; -1 when it is not on the list.
  int buildIndexOf(std::string_view nameOrPath);

  // ---- scenes ----
  SceneHandle handleOf(Scene& scene);
  /// The scene of a handle, or null when it is no longer loaded.
  Scene* resolve(const SceneHandle& handle);
  SceneHandle activeScene();
  /// Makes a loaded scene active; false (and nothing changes) for an invalid handle or the
  /// persistent scene.
  bool setActiveScene(const SceneHandle& scene);
  /// The loaded scene of that name; an empty handle when none.
  SceneHandle sceneByName(std::string_view name);
  /// The loaded scene of a build list entry; an empty handle when that scene is not loaded.
  SceneHandle sceneAtBuildIndex(int index);
  /// The pseudo-scene of objects kept across scene changes.
  SceneHandle persistentScene();
  /// Loaded scenes in load order, the persistent scene left out.
  std::vector<SceneHandle> loadedScenes();

  /// Builds build list entry 0 synchronously and makes it active. A placeholder scene that was
  /// active before (empty and not on the build list, like the world's first scene) is unloaded.
  bool openStartScene();
  /// Starts an additive load; null (with an Error) when the scene is not on the build list, has
  /// no file, or is loaded or loading already.
  std::shared_ptr<SceneOperation> loadSceneAsync(std::string_view nameOrPath);
  /// Starts an unload; null (with an Error) when no scene of that name is loaded or it is the
  /// last loaded scene.
  std::shared_ptr<SceneOperation> unloadSceneAsync(std::string_view name);
  std::shared_ptr<SceneOperation> unloadSceneAsync(const SceneHandle& scene);

  ListenerToken onActiveSceneChanged(ActiveSceneListener listener);
  void removeActiveSceneListener(ListenerToken token);

 private:
  struct Known {
    uint64_t id;
    Scene* scene;
    std::string name;
  };
  struct Listener {
    ListenerToken token;
    ActiveSceneListener fn;
  };

  void advance();
  void completeLoad(SceneOperation& op);
  Scene* build(const std::string& path, Scene* into, bool makeActive, std::string& error);
  void noticeActiveChange();
  void prune();
  std::optional<std::string> scenePathOf(std::string_view nameOrPath);
  bool isLoading(std::string_view name) const;

  Player& player_;
  Resources& resources_;
  HookToken hook_;
  std::optional<std::vector<std::string>> buildList_;
  std::vector<Known> known_;
  uint64_t nextId_ = 1;
  SceneHandle lastActive_;
  Scene* lastActiveScene_ = nullptr;
  std::vector<std::shared_ptr<SceneOperation>> operations_;
  std::vector<Listener> listeners_;
  ListenerToken nextToken_ = 1;
};

}  // namespace kiosa
