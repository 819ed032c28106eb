#pragma once
// Settings shared by a subtree: an alpha multiplied into every graphic below, whether the
// selectables below may be used, and whether the graphics below take pointer hits. Groups
// combine up the hierarchy (alphas multiply, any "no" wins) until a group that ignores its
// parents. A disabled group has no effect.

#include "engine/core/component.h"

namespace kiosa {
class SceneObject;
}

namespace kiosa::ui {

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

/// The combined effect of the groups on an object and its ancestors.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState groupStateOf(const SceneObject& object);

}  // namespace kiosa::ui
