/*
 * Decides which of two objects a pre-order walk meets first. It lifts the deeper one to the
 * other's depth, then lifts both until they are siblings or roots, and compares their positions
 * there.
 */
#include "engine/ui/hierarchy_order.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace kiosa::ui {
namespace {

int depthOf(const SceneObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

int sceneRank(const World& world, const Scene* scene) {
  const auto& scenes = world.scenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == scene) return static_cast<int>(i);
  return static_cast<int>(scenes.size());  // the persistent scene comes last
}

}  // namespace

bool comesBefore(const World& world, const SceneObject& a, const SceneObject& b) {
  if (&a == &b) return false;
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  int dx = depthOf(x), dy = depthOf(y);
  while (dx > dy) { x = x->parent(); --dx; }
  while (dy > dx) { y = y->parent(); --dy; }
  // Meeting here means one object contains the other, and the smaller depth is the ancestor's.
  if (x == y) return depthOf(&a) < depthOf(&b);  // an ancestor comes before its descendants
  // Depths are equal, so both reach a root together, and two roots end the loop with null parents.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (x->parent()) return x->siblingIndex() < y->siblingIndex();
  const int sx = sceneRank(world, x->scene()), sy = sceneRank(world, y->scene());
  if (sx != sy) return sx < sy;
  return x->siblingIndex() < y->siblingIndex();
}

}  // namespace kiosa::ui
