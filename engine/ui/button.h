#pragma once
// A button: a click of the left button (or a tap) on an interactable button raises onClick.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<>& onClick() { return onClick_; }
  void onPointerClick(PointerEventData& e) override;
  /// Raises onClick as a click would (when active and interactable).
  void press();

 private:
  UiEvent<> onClick_;
};

}  // namespace kiosa::ui
