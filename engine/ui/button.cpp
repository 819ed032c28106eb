/*
 * Filters clicks by mouse button, then goes through press(), so direct calls and user clicks meet
 * the same state checks.
 */
#include "engine/ui/button.h"

#include "engine/ui/event_data.h"

namespace kiosa::ui {

void Button::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  press();
}

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick_.invoke();
}

}  // namespace kiosa::ui
