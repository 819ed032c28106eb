#pragma once
// A bare scroll area for a list: the scrolling rectangle, a clipping viewport filling it and a
// content rectangle hanging from the viewport's top-left, stretched across it.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Zun::List {

struct ScrollArea {
  kiosa::ui::ScrollRect& scroll;
  kiosa::ui::RectTransform& viewport;
  kiosa::ui::RectTransform& content;
};

/// Clamped movement, no inertia, scrolling along one axis.
ScrollArea CreateScrollArea(const std::string& name, kiosa::SceneObject& parent, bool vertical);

}  // namespace Zun::List
