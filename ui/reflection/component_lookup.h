#pragma once
// Components by a C++ type known only at run time, as the child binder needs them for field
// types read from the type registry: the engine's own component types (transforms and the UI
// controls) by a fixed table, and every component class registered in the type registry by its
// class chain.

#include <typeindex>

#include "engine/core/scene_object.h"
#include "engine/rt/type_info.h"

namespace Zun {

/// Whether `type` is a component type: an engine component of the fixed table, or a registered
/// component class.
bool IsComponentType(std::type_index type);
/// The object's first component of that type (subclasses included), or null.
kiosa::Component* FindComponent(const kiosa::SceneObject& object, std::type_index type);

/// What a field can take from a bound node.
enum class NodeFieldKind {
  SceneObject,  // the node's scene object
  Component,    // the node's component of the field's type (the transform included)
  Other,        // cannot take a node
};
/// The kind of a field of this type: raw pointers and handles to scene objects or components.
NodeFieldKind NodeFieldKindOf(const kiosa::rt::TypeInfo& type);

}  // namespace Zun
