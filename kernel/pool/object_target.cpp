/*
 * Describes a target for error messages, reading the handle once and giving a fixed text when
 * nothing live is behind it.
 */
#include "kernel/pool/object_target.h"

#include <typeinfo>

#include "engine/core/scene_object.h"
#include "kernel/base/type_name.h"

namespace Zun {

std::string TargetTypeName(const ObjectTarget& target) {
  const kiosa::Object* object = target.get();
  // Dereferencing makes typeid report the object's actual class rather than the base.
  return object ? FullTypeName(typeid(*object)) : std::string();
}

std::string TargetText(const ObjectTarget& target) {
  const kiosa::Object* object = target.get();
  if (!object) return "null";
  if (auto* node = dynamic_cast<const kiosa::SceneObject*>(object)) return node->name();
  std::string text = "#";
  text += std::to_string(object->instanceId());
  return text;
}

}  // namespace Zun
