#pragma once
// A node of a scene: a name, an active flag, a layer and tag, a transform, ordered components
// and ordered children. A parent owns its children and components; everything else refers to
// them through handles. Destruction is deferred to the end of the frame; activity changes,
// additions and re-parenting during a walk take effect at once and safely.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace kiosa {

class SceneObject final : public Object {
 public:
  /// Creates an object under `parent`, or as a root of the active scene when parent is null.
  /// TransformT may be a subclass of Transform (the UI uses RectTransform).
  template <class TransformT = Transform>
  static SceneObject* create(std::string name, SceneObject* parent = nullptr);
  /// Creates a root object in the given scene.
  template <class TransformT = Transform>
  static SceneObject* createIn(Scene& scene, std::string name);

  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void setLayer(int layer);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  /// True once destroy() was requested for this object or one of its ancestors.
  bool destroyRequested() const { return destroyPending_; }

  Transform& transform() const { return *transform_; }
  Scene* scene() const;
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  /// Moves this object under `parent` (null: a root of its scene), at the end of its children.
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  /// This object's component of type T, or the first in its descendants (pre-order).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Player;
  friend class Scene;
  friend class World;
  friend class Transform;
  friend void destroy(SceneObject*);
  SceneObject(std::string name, std::unique_ptr<Transform> transform);
  static SceneObject* adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene);
  void attach(std::unique_ptr<Component> component);
  /// Sets the parent of this object and of its transform.
  void linkParent(SceneObject* parent) {
    parent_ = parent;
    transform_->linkTo(parent ? parent->transform_ : nullptr);
  }
  bool parentActive() const;
  void propagateActivity(bool active);
  /// Sets destroyPending_ here and below, where an object's own queued flag does not already hold it.
  void markDestroyPending(bool pending);
  std::unique_ptr<SceneObject> detach();
  void queueDestroy();
  std::unique_ptr<Component> removeComponent(Component* component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool destroyPending_ = false;  // destroyQueued_ here or on an ancestor, kept by markDestroyPending
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // roots only; children ask their root
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

/// Requests destruction: the object (or component) is deactivated at once and deleted at the
/// end of the frame. Null and already-destroyed arguments are ignored.
void destroy(SceneObject* object);
void destroy(Component* component);


template <class TransformT>
SceneObject* SceneObject::create(std::string name, SceneObject* parent) {
  static_assert(std::is_base_of_v<Transform, TransformT>);
  std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), std::make_unique<TransformT>()));
  return adopt(std::move(obj), parent, parent ? nullptr : &Scene::active());
}

template <class TransformT>
SceneObject* SceneObject::createIn(Scene& scene, std::string name) {
  static_assert(std::is_base_of_v<Transform, TransformT>);
  std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), std::make_unique<TransformT>()));
  return adopt(std::move(obj), nullptr, &scene);
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
  return nullptr;
}

template <class T>
void SceneObject::getComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  getComponents<T>(out);
  for (const auto& child : children_) child->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace kiosa
