#pragma once
// Finds the template entities on an object and below it, in the order and with the rule of
// SceneObject::getComponentsInChildren<IPrefabEntity>(out, true), but asks "is it an entity"
// once per component class: a hide walks whole instance trees of meshes, colliders and trails,
// and a failed cast per component is what such a walk would otherwise cost. For an entity class
// it keeps where the entity lies in an object of that class, so that finding it again needs no
// cross-cast either.

#include <cstddef>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace kiosa {
class Component;
class SceneObject;
}  // namespace kiosa

namespace Zun {

class IPrefabEntity;

class EntityWalk {
 public:
  /// Appends the entities of the object and its descendants (inactive ones too), pre-order.
  void collect(const kiosa::SceneObject& root, std::vector<IPrefabEntity*>& out);
  /// The object's own first entity, or nullptr.
  IPrefabEntity* first(const kiosa::SceneObject& object);

 private:
  IPrefabEntity* entityOf(kiosa::Component& component);

  // Component class: the entity's offset from the start of an object of that class, or none.
  std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> classes_;
};

}  // namespace Zun
