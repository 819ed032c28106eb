/*
 * Keeps the pointer and selection flags that the event handlers set, and derives one visual state
 * from them on demand. Each handler changes its flag and then calls refreshVisual, which tints the
 * target graphic. The header's lateUpdate refreshes as well, so a change in a canvas group above
 * shows without a call from the group.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {

void Selectable::awake() {
  // The graphic on the same object is the default target.
  if (!targetSet_) target_ = getComponent<Graphic>();
}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Drops a held press, so turning the control back on does not show it as pressed.
  if (!on) pointerDown_ = false;
  refreshVisual();
}

bool Selectable::isInteractable() const { return interactable_ && groupStateOf(gameObject()).interactable; }

void Selectable::setTransition(Transition t) {
  transition_ = t;
  // refreshVisual does nothing without a transition, so the last state's tint has to be cleared
  // here.
  if (t == Transition::None)
    if (Graphic* g = targetGraphic()) g->setTint(Color::white());
  refreshVisual();
}

void Selectable::setColors(const ColorBlock& c) {
  colors_ = c;
  refreshVisual();
}

Graphic* Selectable::targetGraphic() const { return target_.get(); }

void Selectable::setTargetGraphic(Graphic* g) {
  target_ = g;
  // Set even for null, so that awake does not replace a deliberate choice with the object's own
  // graphic.
  targetSet_ = true;
  refreshVisual();
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

// The order is the priority: disabled hides everything, a press beats selection, and selection
// beats hovering.
SelectionState Selectable::currentSelectionState() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::refreshVisual() {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  Color c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  const float m = colors_.colorMultiplier;
  // The multiplier scales alpha too: a disabled alpha of 0.5 with multiplier 2 becomes 1.
  g->setTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::onPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  refreshVisual();
}

void Selectable::onPointerExit(PointerEventData&) {
  pointerInside_ = false;
  refreshVisual();
}

void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (isInteractable())
    if (EventSystem* es = EventSystem::find()) es->setSelectedGameObject(&gameObject());
  pointerDown_ = true;
  refreshVisual();
}

void Selectable::onPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  refreshVisual();
}

void Selectable::onSelect() {
  selected_ = true;
  refreshVisual();
}

void Selectable::onDeselect() {
  selected_ = false;
  refreshVisual();
}

void Selectable::onDisable() {
  // Press and hover must not outlast a disabled spell. selected_ stays, since onSelect and
  // onDeselect govern it.
  pointerDown_ = pointerInside_ = false;
  refreshVisual();
}

}  // namespace kiosa::ui
