/*
 * Finds entity components on scene objects and remembers for each component class where the entity
 * part lies. The first meeting with a class costs a cast; later ones add the stored offset to the
 * object's start.
 */
#include "content/prefab/entity_walk.h"

#include <cstddef>

#include "content/prefab/i_prefab_entity.h"
#include "engine/core/scene_object.h"

namespace Zun {

IPrefabEntity* EntityWalk::entityOf(kiosa::Component& component) {
  if (component.destroyQueued()) return nullptr;
  // The whole object, found through its vtable without a search of its class's bases.
  auto* whole = static_cast<std::byte*>(dynamic_cast<void*>(&component));
  // Keyed by the dynamic type, as the offset is the same in all objects of one class. A class
  // without the interface keeps an empty value, so its failed cast is not repeated.
  const auto [known, added] = classes_.try_emplace(&typeid(component));
  if (added)
    if (auto* entity = dynamic_cast<IPrefabEntity*>(&component))
      known->second = reinterpret_cast<std::byte*>(entity) - whole;
  return known->second ? reinterpret_cast<IPrefabEntity*>(whole + *known->second) : nullptr;
}

IPrefabEntity* EntityWalk::first(const kiosa::SceneObject& object) {
  for (const auto& c : object.components())
    if (IPrefabEntity* entity = entityOf(*c)) return entity;
  return nullptr;
}

void EntityWalk::collect(const kiosa::SceneObject& root, std::vector<IPrefabEntity*>& out) {
  for (const auto& c : root.components())
    if (IPrefabEntity* entity = entityOf(*c)) out.push_back(entity);
  for (int i = 0; i < root.childCount(); ++i) collect(*root.child(i), out);
}

}  // namespace Zun
