#include "content/prefab/entity_walk.h"

#include <algorithm>

#include "content/prefab/i_prefab_entity.h"
#include "engine/core/scene_object.h"

namespace Zun {

IPrefabEntity* EntityWalk::entityOf(kiosa::Component& component) {
  if (component.destroyQueued()) return nullptr;
  const std::type_info* type = &typeid(component);
  const auto known = std::ranges::find(classes_, type, &std::pair<const std::type_info*, bool>::first);
  if (known != classes_.end() && !known->second) return nullptr;
  auto* entity = dynamic_cast<IPrefabEntity*>(&component);
  if (known == classes_.end()) classes_.emplace_back(type, entity != nullptr);
  return entity;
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
