#pragma once
// Pre-order position of scene objects across the world: loaded scenes in load order, then the
// persistent scene; within a scene roots in order; a parent before its children, children in
// sibling order.

namespace kiosa {
class SceneObject;
class World;
}

namespace kiosa::ui {

/// True when `a` comes before `b` in a pre-order walk of the world.
bool comesBefore(const World& world, const SceneObject& a, const SceneObject& b);

}  // namespace kiosa::ui
