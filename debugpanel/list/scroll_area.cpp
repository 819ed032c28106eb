#include "debugpanel/list/scroll_area.h"

#include "debugpanel/ui/utils.h"
#include "engine/ui/mask.h"

namespace Zun::List {

using kiosa::ui::RectTransform;

ScrollArea CreateScrollArea(const std::string& name, kiosa::SceneObject& parent, bool vertical) {
  RectTransform& area = WID::Utils::CreateRectNode(name, &parent);
  auto* scroll = area.gameObject().addComponent<kiosa::ui::ScrollRect>();
  RectTransform& viewport = WID::Utils::CreateRectNode("Viewport", &area.gameObject());
  viewport.stretchToParent();
  viewport.setPivot({0, 1});
  viewport.gameObject().addComponent<kiosa::ui::RectMask2D>();
  RectTransform& content = WID::Utils::CreateRectNode("Content", &viewport.gameObject());
  if (vertical) content.setPlacement({0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
  else content.setPlacement({0, 0}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
  scroll->setViewport(&viewport);
  scroll->setContent(&content);
  scroll->setHorizontal(!vertical);
  scroll->setVertical(vertical);
  scroll->setMovementType(kiosa::ui::MovementType::Clamped);
  scroll->setInertia(false);
  return {*scroll, viewport, content};
}

}  // namespace Zun::List
