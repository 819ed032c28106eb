/*
 * Owns the scenes and, through them, their root objects, and keeps active_ pointing at a live
 * scene. Unloading has two stages: unloadScene() marks the scene, requests the destruction of its
 * roots and picks another active scene if needed; collectUnloaded() removes it later, once its
 * root list is empty. Scenes are held by unique_ptr, so pointers to them stay valid when the list
 * grows.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Roots are deleted last-first so that later objects never outlive what they were built on.
  while (!roots_.empty()) roots_.pop_back();
}

SceneObject* Scene::findRoot(const std::string& name) const {
  for (const auto& r : roots_)
    if (r->name() == name && !r->destroyRequested()) return r.get();
  return nullptr;
}

Scene& Scene::active() { return Player::current().world().activeScene(); }

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_->handle_ = nextSceneHandle_++;
  active_ = &createScene("Main");
}

World::~World() {
  scenes_.clear();
  persistent_.reset();
}

bool World::setActiveScene(Scene& scene) {
  if (&scene == persistent_.get() || !scene.isLoaded()) return false;
  active_ = &scene;
  return true;
}

Scene* World::findScene(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name && s->isLoaded()) return s.get();
  return nullptr;
}

Scene& World::createScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  scenes_.back()->handle_ = nextSceneHandle_++;
  return *scenes_.back();
}

void World::unloadScene(Scene& scene) {
  if (&scene == persistent_.get() || !scene.loaded_) return;
  // Cleared first, so that the search for a new active scene passes over this one and a second
  // unload returns early.
  scene.loaded_ = false;
  for (const auto& root : scene.roots_) destroy(root.get());
  if (active_ == &scene) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s->isLoaded()) {
        active_ = s.get();
        break;
      }
    // activeScene() dereferences active_ unchecked, so with no loaded scene left an empty one is
    // made.
    if (!active_) active_ = &createScene("Untitled");
  }
}

void World::keepAcrossScenes(SceneObject& root) {
  if (root.parent() || root.scene() == persistent_.get()) return;
  Scene* from = root.scene();
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == from->roots_.end()) return;
  // Ownership is taken before the erase, which would otherwise delete the object; its address
  // stays the same.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  from->roots_.erase(it);
  root.scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(owned));
}

void World::collectUnloaded() {
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
    return !s->loaded_ && s->roots_.empty() && s.get() != active_;
  });
}

}  // namespace kiosa
