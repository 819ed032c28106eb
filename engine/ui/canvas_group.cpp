/*
 * Limits a group's alpha to 0 to 1 and folds the enabled groups from an object upward into one
 * state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kiosa::ui {

void CanvasGroup::setAlpha(float a) { alpha_ = clamp01(a); }

GroupState groupStateOf(const SceneObject& object) {
  GroupState state;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      state.alpha *= g->alpha();
      state.interactable = state.interactable && g->interactable();
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
      stop = stop || g->ignoreParentGroups();
    }
    // Tested only after all components of the object, so that groups beside the one ignoring its
    // parents still count, whatever their order.
    if (stop) break;
  }
  return state;
}

}  // namespace kiosa::ui
