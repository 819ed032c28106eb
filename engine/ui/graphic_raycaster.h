#pragma once
// Pointer hit testing of canvases. A sorting canvas takes hits when it, or a canvas above it,
// carries an enabled GraphicRaycaster. Hits are raycast-target graphics whose rectangle holds
// the point, inside the clip of their masks, not under a canvas group that lets pointers
// through, and that accept the point themselves (image alpha). Results come topmost first:
// canvases in reverse sorting order, graphics within a canvas in reverse drawing order.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/event_data.h"

namespace kiosa::ui {

class UiSystem;

class GraphicRaycaster : public Behaviour {
 protected:
  void onEnable() override;
};

/// Every hit under a screen point, topmost first.
void raycastAll(UiSystem& ui, Vec2 screen, std::vector<RaycastResult>& out);

}  // namespace kiosa::ui
