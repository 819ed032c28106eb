/*
 * Finds a component on a scene object when its type is known only as a type_index. Engine types go
 * through a table of typed getters; other types are matched through the class chains in the type
 * registry. NodeFieldKindOf uses the same two sources to decide what a field can hold, so a field
 * classed as Component is one FindComponent can search for.
 */
#include "ui/reflection/component_lookup.h"

#include <unordered_map>

#include "engine/rt/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace Zun {
namespace {

using Getter = kiosa::Component* (*)(const kiosa::SceneObject&);

// Each instantiation has the same signature, so getters for different types fit in one table of
// plain function pointers.
template <class T>
kiosa::Component* firstOf(const kiosa::SceneObject& o) {
  return o.getComponent<T>();
}

template <class... T>
std::unordered_map<std::type_index, Getter> tableOf() {
  // The pack expands to one pair per listed type, so supporting another engine type only takes
  // adding it to the list below.
  return {{typeid(T), &firstOf<T>}...};
}

/// The engine component types a node class may hold in a field.
const std::unordered_map<std::type_index, Getter>& engineComponents() {
  namespace ui = kiosa::ui;
  // Built on the first call and shared by later ones.
  static const auto table =
      tableOf<kiosa::Component, kiosa::Behaviour, kiosa::Transform, ui::RectTransform, ui::Canvas, ui::CanvasGroup,
              ui::CanvasScaler, ui::GraphicRaycaster, ui::Graphic, ui::Image, ui::Text, ui::Selectable, ui::Button,
              ui::Toggle, ui::ToggleGroup, ui::Slider, ui::Scrollbar, ui::ScrollRect, ui::InputField,
              ui::LayoutGroup, ui::LayoutElement, ui::ContentSizeFitter, ui::Mask, ui::RectMask2D>();
  return table;
}

const kiosa::rt::ClassInfo* registeredComponent(std::type_index type) {
  const kiosa::rt::ClassInfo* cls = kiosa::rt::registry().find(type);
  // A class that is registered but is not a component counts as not found.
  return cls && cls->isComponent() ? cls : nullptr;
}

}  // namespace

bool IsComponentType(std::type_index type) {
  return engineComponents().count(type) || registeredComponent(type) != nullptr;
}

kiosa::Component* FindComponent(const kiosa::SceneObject& object, std::type_index type) {
  // The table is asked first, so a listed engine type never reaches the registry search.
  if (auto it = engineComponents().find(type); it != engineComponents().end()) return it->second(object);
  const kiosa::rt::ClassInfo* wanted = registeredComponent(type);
  if (!wanted) return nullptr;
  const kiosa::rt::Registry& reg = kiosa::rt::registry();
  for (const auto& c : object.components()) {
    // A component already marked for destruction is passed over, so a field is not bound to
    // something about to vanish.
    if (c->destroyRequested()) continue;
    // A component whose own class is unregistered cannot match, even if its C++ base is the wanted
    // type.
    if (const kiosa::rt::ClassInfo* cls = reg.classOf(*c); cls && cls->derivesFrom(*wanted)) return c.get();
  }
  return nullptr;
}

NodeFieldKind NodeFieldKindOf(const kiosa::rt::TypeInfo& type) {
  using kiosa::rt::TypeKind;
  // A field that holds its value directly, such as a string, cannot refer to a node and ends here.
  if (type.kind != TypeKind::Pointer && type.kind != TypeKind::Handle) return NodeFieldKind::Other;
  if (type.cpp == typeid(kiosa::SceneObject)) return NodeFieldKind::SceneObject;
  return IsComponentType(type.cpp) ? NodeFieldKind::Component : NodeFieldKind::Other;
}

}  // namespace Zun
