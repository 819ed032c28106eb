#pragma once
// Toggles of which at most one is on. Without allowSwitchOff the group keeps one on: when it is
// enabled and when it starts, the first toggle registered is turned on if none is, and the last
// toggle on cannot be switched off.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kiosa::ui {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool anyTogglesOn() const;
  /// The toggles that are on, in registration order.
  std::vector<Toggle*> activeToggles() const;
  Toggle* firstActiveToggle() const;
  void setAllTogglesOff(bool notify = true);
  /// Turns the others off because `toggle` came on.
  void notifyToggleOn(Toggle& toggle, bool notify = true);
  void registerToggle(Toggle& toggle);
  void unregisterToggle(Toggle& toggle);
  /// Turns the first toggle on when none is and switching off is not allowed.
  void ensureValidState();
  int toggleCount() const;

 protected:
  void onEnable() override { ensureValidState(); }
  void start() override { ensureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace kiosa::ui
