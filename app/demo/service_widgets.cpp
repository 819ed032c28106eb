/*
 * Shows a template under the Scene group's canvas, pins it to one anchor point and sorts it above
 * the windows there; a missing group, entity or scene object ends in one logged error and null.
 */
#include "app/demo/service_widgets.h"

#include "content/events/i_entity.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"
#include "ui/window/window_wid_group.h"

namespace {

constexpr int kAboveSceneWindows = 15000;  // the Scene group sorts its windows from 10000

}  // namespace

kiosa::SceneObject* showServiceWidget(const std::string& prefabId, kiosa::Vec2 anchor, kiosa::Vec2 offset) {
  Zun::WindowWidGroup* group = Zun::zun::window()->SceneGroupCanvas();
  Zun::IEntity* entity = group ? Zun::zun::prefab()->ShowPrefabSync(prefabId, &group->gameObject(), Zun::Payload()) : nullptr;
  kiosa::SceneObject* root = entity ? entity->Handle() : nullptr;
  if (!root) {
    Zun::zun::log()->Error("the template \"" + prefabId + "\" could not be shown");
    return nullptr;
  }
  // Equal minimum and maximum anchors make a single point, so the offset is a distance from that
  // point of the parent canvas.
  if (auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&root->transform())) {
    rect->setAnchorMin(anchor);
    rect->setAnchorMax(anchor);
    rect->setAnchoredPosition(offset);
  }
  // A root that already has a canvas keeps its own sorting; an added one gets a raycaster too, so
  // that its buttons can take clicks.
  if (!root->getComponent<kiosa::ui::Canvas>()) {
    auto* canvas = root->addComponent<kiosa::ui::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kAboveSceneWindows);
    root->addComponent<kiosa::ui::GraphicRaycaster>();
  }
  return root;
}
