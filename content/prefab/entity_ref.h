#pragma once
// A shown entity as the template module keeps it: the entity together with handles of its
// component and its scene object, so that an entity destroyed by other means reads as gone
// instead of dangling.

#include "content/prefab/i_prefab_entity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace Zun {

class EntityRef {
 public:
  EntityRef() = default;
  explicit EntityRef(IPrefabEntity* entity)
      : entity_(entity),
        component_(dynamic_cast<kiosa::Component*>(entity)),
        object_(component_.get() ? &component_.get()->gameObject() : nullptr) {}
  /// The same for an entity whose component is already known (`component` is `entity`).
  EntityRef(IPrefabEntity* entity, kiosa::Component& component)
      : entity_(entity), component_(&component), object_(&component.gameObject()) {}

  /// The entity while its component lives, else null.
  IPrefabEntity* get() const { return component_.alive() ? entity_ : nullptr; }
  /// The entity as it was recorded: call through it only while its component lives.
  IPrefabEntity* identity() const { return entity_; }
  kiosa::Handle<kiosa::SceneObject> object() const { return object_; }
  /// The entity's component while it lives, else null.
  kiosa::Component* component() const { return component_.get(); }
  const kiosa::Handle<kiosa::Component>& componentHandle() const { return component_; }
  explicit operator bool() const { return entity_ != nullptr; }
  bool operator==(const EntityRef& o) const { return entity_ == o.entity_; }
  bool is(const IEntity* e) const { return e && entity_ == e; }

 private:
  IPrefabEntity* entity_ = nullptr;
  kiosa::Handle<kiosa::Component> component_;
  kiosa::Handle<kiosa::SceneObject> object_;
};

}  // namespace Zun
