#pragma once
// Instantiate: live copies of a template's prototypes or of a live object's tree.
//
//   SceneObject* tip = instantiate(*res.load<ObjectTemplate>("prefab/common/TipHint"), canvas);
//   SceneObject* twin = instantiate(*tip, nullptr);          // "TipHint(Clone)(Clone)"
//
// The copy is built inactive at its scene's top level: objects with their names, active flags,
// layers, tags and transforms (by transform kind), components of registered classes with every
// settable member copied through the type registry. References to objects and components inside
// the copied tree are remapped to their copies, in lists too (element by element, and the object
// members of records in lists); references to anything else (assets, other objects) are kept. Then the root's name gets "(Clone)", the root is attached under `parent`
// (local placement kept; null: the top level of the active scene) and finally activated once, so
// awake and onEnable run in tree order on a complete tree. Components of unregistered classes are left out with a warning; shared_ptr members are
// shared, not deep-copied.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/resources/object_template.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/registry.h"

namespace kiosa {

SceneObject* instantiate(const ObjectTemplate& original, SceneObject* parent = nullptr);
SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);

/// Where copies go: under `parent` when set, otherwise at the top level of `scene`.
struct CloneTarget {
  SceneObject* parent = nullptr;
  Scene* scene = nullptr;
};

/// The machinery of instantiate and of scene loading: copies every tree of `sources` to `target`
/// (appending `rootSuffix` to each root's name), remapping references across all of them, then
/// activates the copies. Returns the copied roots in order.
std::vector<SceneObject*> cloneTrees(std::span<const SceneObject* const> sources, CloneTarget target,
                                     std::string_view rootSuffix, const rt::Registry& registry,
                                     const TransformKinds& kinds);

}  // namespace kiosa
