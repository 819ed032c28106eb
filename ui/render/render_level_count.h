#pragma once
// Shows as many copies of a node as the level says, each named after its source with the
// suffix 1, 2, ... Two modes:
//   clone mode      copies of `nodeTemplate`, which is deactivated at creation and, when it is a
//                   direct child, moved up beside this node so that clearing the children keeps
//                   it; a redraw destroys every child (at the end of the frame once start-up has
//                   ended) and clones anew.
//   template mode   (bPrefab) entities of the template id `sPrefabName` of the table "prefab",
//                   shown synchronously below this node; a redraw hides the ones shown before.
// Nothing is drawn before the node's binding step, nor when the mode's source is missing (the
// error names the node).

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "ui/render/render_level_base.h"

namespace Zun {

class RenderLevelCount : public RenderLevelBase {
 public:
  // Authored.
  bool bPrefab = false;
  kiosa::Handle<kiosa::SceneObject> nodeTemplate;
  std::string sPrefabName;

  /// The mode's source exists; otherwise the error is logged.
  bool checkDataConfigReal();
  void UpdateView() override;
  /// Authored changes take effect at the next redraw.
  void OnAuthoredValuesChanged() override {}

 protected:
  void zun_Awake() override;

 private:
  void ShowTemplateEntities();
  void ShowClones();
};

}  // namespace Zun
