#pragma once
// Where the framebuffer sits in a window, and where window points fall on the screen. Free of SDL
// so that it can be tested alone.

#include "engine/core/math.h"

namespace kiosa {

/// A rectangle of whole pixels (or window points), origin top-left.
struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ViewRect&) const = default;
};

/// The largest rectangle of the content's aspect ratio that fits in the area, centred in it
/// (letterboxed or pillarboxed). Empty when either size is not positive.
ViewRect fitInside(int contentWidth, int contentHeight, int areaWidth, int areaHeight);

/// The size of a window showing a width x height framebuffer on a display whose usable area is
/// given: the framebuffer's size, scaled down (never up) to fit `fraction` of the area.
ViewRect windowSizeFor(int width, int height, int areaWidth, int areaHeight, float fraction = 0.9f);

/// A point of the window (origin top-left, y down) as a screen point of the framebuffer shown in
/// `view` (pixels, origin bottom-left, y up; the centre of the pixel under the point). Points in
/// the letterbox bars map outside [0, size).
Vec2 windowToScreen(Vec2 windowPoint, const ViewRect& view, int framebufferWidth, int framebufferHeight);

}  // namespace kiosa
