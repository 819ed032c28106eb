#pragma once
// A switch: a click flips isOn and raises onValueChanged with the new value. Its graphic (the
// check mark) is shown while on. In a group, turning one on turns the others off, and a group
// that does not allow switching off keeps one on.

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {

class ToggleGroup;

enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  UiEvent<bool>& onValueChanged() { return onValueChanged_; }
  Graphic* graphic() const;
  void setGraphic(Graphic* g);
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void setToggleTransition(ToggleTransition t) { toggleTransition_ = t; }
  ToggleGroup* group() const;
  void setGroup(ToggleGroup* group);

  void onPointerClick(PointerEventData& e) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();
  bool isOn_ = false;
  UiEvent<bool> onValueChanged_;
  Handle<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  Handle<ToggleGroup> group_;
};

}  // namespace kiosa::ui
