#include "content/scene/scene_input_fix.h"

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/resources/scene_manager.h"
#include "engine/rt/registry.h"

namespace Zun {
namespace {

SceneInputClasses& Classes() {
  static SceneInputClasses classes;
  return classes;
}

const kiosa::rt::ClassInfo* ClassNamed(const std::string& name) {
  return name.empty() ? nullptr : kiosa::rt::registry().find(name);
}

kiosa::Component* ComponentOf(const kiosa::SceneObject& object, const kiosa::rt::ClassInfo& cls) {
  for (const auto& component : object.components()) {
    const kiosa::rt::ClassInfo* own = kiosa::rt::registry().classOf(*component);
    if (own && own->derivesFrom(cls)) return component.get();
  }
  return nullptr;
}

void GetOrAdd(kiosa::SceneObject& object, const kiosa::rt::ClassInfo* cls) {
  if (cls && cls->isAddable() && !ComponentOf(object, *cls)) cls->addTo(object);
}

/// Visits every component of `cls` on active objects of the loaded scenes, scenes in load
/// order, objects in pre-order.
void VisitLoaded(const kiosa::rt::ClassInfo& cls,
                 const std::function<void(kiosa::Component&, const kiosa::Scene&)>& visit) {
  std::function<void(kiosa::SceneObject&, const kiosa::Scene&)> walk = [&](kiosa::SceneObject& object,
                                                                           const kiosa::Scene& scene) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
      const kiosa::rt::ClassInfo* own = kiosa::rt::registry().classOf(*component);
      if (own && own->derivesFrom(cls)) visit(*component, scene);
    }
    for (int i = 0; i < object.childCount(); ++i) walk(*object.child(i), scene);
  };
  for (const kiosa::SceneHandle& handle : kiosa::SceneManager::get().loadedScenes()) {
    kiosa::Scene* scene = handle.get();
    if (!scene) continue;
    for (int i = 0; i < scene->rootCount(); ++i) walk(*scene->roots()[static_cast<size_t>(i)], *scene);
  }
}

void Disable(kiosa::Component& component) {
  if (auto* behaviour = dynamic_cast<kiosa::Behaviour*>(&component)) behaviour->setEnabled(false);
}

}  // namespace

const SceneInputClasses& SceneInputComponentClasses() { return Classes(); }
void SetSceneInputComponentClasses(SceneInputClasses classes) { Classes() = std::move(classes); }
void ResetSceneInputComponentClasses() { Classes() = SceneInputClasses(); }

void FixSceneInput() {
  kiosa::SceneManager& scenes = kiosa::SceneManager::get();
  kiosa::Scene* active = scenes.activeScene().get();
  if (!active) return;
  const std::string activeName = active->name();
  if (const kiosa::rt::ClassInfo* dispatcher = ClassNamed(Classes().dispatcher)) {
    kiosa::SceneObject* inUse = nullptr;
    VisitLoaded(*dispatcher, [&](kiosa::Component& component, const kiosa::Scene& scene) {
      if (scene.name() != activeName)
        Disable(component);
      else
        inUse = &component.gameObject();
    });
    if (!inUse) inUse = kiosa::SceneObject::createIn(*active, "EventSystem");
    GetOrAdd(*inUse, dispatcher);
    GetOrAdd(*inUse, ClassNamed(Classes().inputModule));
  }
  if (const kiosa::rt::ClassInfo* listener = ClassNamed(Classes().audioListener)) {
    VisitLoaded(*listener, [&](kiosa::Component& component, const kiosa::Scene& scene) {
      if (scene.name() != activeName) Disable(component);
    });
  }
}

}  // namespace Zun
