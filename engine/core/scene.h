#pragma once
// Scenes hold root scene objects. The World holds the loaded scenes in load order, the active
// scene (where new roots go) and a persistent pseudo-scene whose objects survive scene changes.

#include <memory>
#include <string>
#include <vector>

namespace kiosa {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// The scene's identity in its world, unique among the world's scenes, never reused.
  int handle() const { return handle_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  /// A root object by name, or nullptr.
  SceneObject* findRoot(const std::string& name) const;
  bool isLoaded() const { return loaded_; }

  /// The scene new root objects go to.
  static Scene& active();

 private:
  friend class SceneObject;
  friend class World;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = true;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

class World {
 public:
  World();
  ~World();

  Scene& activeScene() { return *active_; }
  bool setActiveScene(Scene& scene);
  Scene& persistentScene() { return *persistent_; }
  /// Loaded scenes in load order (the persistent scene not included).
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* findScene(const std::string& name) const;

  Scene& createScene(std::string name);
  /// Destroys every root of the scene and removes it at the end of the frame's destroy phase.
  void unloadScene(Scene& scene);
  /// Moves a root object into the persistent scene.
  void keepAcrossScenes(SceneObject& root);
  /// Removes scenes whose unload finished (called by the Player after destruction).
  void collectUnloaded();

 private:
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
};

}  // namespace kiosa
