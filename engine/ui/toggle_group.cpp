/*
 * Keeps the list of registered toggles and switches the others off when one comes on.
 * Toggle::set() calls notifyToggleOn() once its own isOn_ is true, and the group then calls back
 * into set() for the others that are on. Those may go off because anyTogglesOn() already holds.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/toggle.h"

namespace kiosa::ui {

void ToggleGroup::registerToggle(Toggle& toggle) {
  Handle<Toggle> h(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
  Handle<Toggle> h(&toggle);
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), h), toggles_.end());
}

int ToggleGroup::toggleCount() const {
  return static_cast<int>(std::count_if(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t.alive(); }));
}

bool ToggleGroup::anyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (const Handle<Toggle>& h : toggles_)
    if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::firstActiveToggle() const {
  for (const Handle<Toggle>& h : toggles_)
    if (Toggle* t = h.get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
  if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(&toggle)) == toggles_.end()) {
    Log::error("Toggle '" + toggle.name() + "' is not in toggle group '" + name() + "'.");
    return;
  }
  // The walk uses a copy, since a value listener may enable, disable or regroup toggles and so
  // change toggles_ in mid-loop.
  const std::vector<Handle<Toggle>> snapshot = toggles_;
  for (const Handle<Toggle>& h : snapshot) {
    Toggle* t = h.get();
    if (!t || t == &toggle || !t->isOn()) continue;
    if (notify) t->setIsOn(false);
    else t->setIsOnWithoutNotify(false);
  }
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  // Switching off is allowed for the length of the loop. Otherwise, with A and B on, A would go
  // off and Toggle::set() would then refuse B as the last one.
  const bool keep = allowSwitchOff_;
  allowSwitchOff_ = true;
  const std::vector<Handle<Toggle>> snapshot = toggles_;
  for (const Handle<Toggle>& h : snapshot)
    if (Toggle* t = h.get()) {
      if (notify) t->setIsOn(false);
      else t->setIsOnWithoutNotify(false);
    }
  allowSwitchOff_ = keep;
}

void ToggleGroup::ensureValidState() {
  if (allowSwitchOff_ || !isActiveAndEnabled() || anyTogglesOn()) return;
  for (const Handle<Toggle>& h : toggles_)
    if (Toggle* t = h.get()) {
      // Return at once: a listener run by setIsOn() may have changed toggles_ and invalidated the
      // loop's iterator.
      t->setIsOn(true);
      return;
    }
}

}  // namespace kiosa::ui
