#pragma once
// Placed on a list's scrollbar: releasing the bar ends an animated scroll and lets the magnet act.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scrollbar.h"

namespace Zun::List {

class ScrollView;

class ScrollBarHandler : public kiosa::Behaviour, public kiosa::ui::IPointerUpHandler {
 public:
  /// The nearest list among the ancestors, found at wake.
  kiosa::Handle<ScrollView> scrollView;
  kiosa::Handle<kiosa::ui::Scrollbar> bar;

  void onPointerUp(kiosa::ui::PointerEventData& e) override;

 protected:
  void awake() override;
};

}  // namespace Zun::List
