/*
 * Holds the on/off state and lets the group have its say before a change is shown or reported. A
 * click and both setters end in set(), which writes isOn_, lets an active group overrule a
 * switch-off, updates the graphic and then raises the event. A toggle is in its group's list just
 * while it is enabled.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace kiosa::ui {

Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  showGraphic();
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->unregisterToggle(*this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->registerToggle(*this);
    if (isOn_) group->notifyToggleOn(*this);
  }
}

void Toggle::onEnable() {
  Selectable::onEnable();
  if (ToggleGroup* g = group_.get()) g->registerToggle(*this);
  showGraphic();
}

void Toggle::onDisable() {
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
  Selectable::onDisable();
}

// isOn_ is written before the group is asked, because anyTogglesOn() reads it. If A is the last
// one on, set(false) finds none on, puts A back to true and raises no event.
void Toggle::set(bool on, bool notify) {
  if (isOn_ == on) return;
  const bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->notifyToggleOn(*this, notify);
    }
  }
  showGraphic();
  if (notify && isOn_ != was) onValueChanged_.invoke(isOn_);  // a refused switch-off changes nothing
}

void Toggle::showGraphic() {
  Graphic* g = graphic_.get();
  if (!g) return;
  Color tint = g->tint();
  tint.a = isOn_ ? 1.0f : 0.0f;
  g->setTint(tint);
}

void Toggle::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace kiosa::ui
