#pragma once
// Conversions between screen points (pixels, origin bottom-left, y up) and UI rectangles.
//
// Canvases are laid out in screen units whatever their render mode, so for a rectangle under a
// canvas the camera argument is not needed and is ignored. It is used for rectangles that are not
// under a canvas (placed in the 3D world); without one, world x and y are taken as screen pixels.

#include "engine/core/math.h"

namespace kiosa::ui {

class RectTransform;

/// A camera as the UI sees it: a component of the renderer implements this.
class ScreenProjector {
 public:
  virtual ~ScreenProjector() = default;
  /// The world ray through a screen point.
  virtual void screenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const = 0;
  virtual Vec2 worldToScreenPoint(Vec3 world) const = 0;
};

Vec2 worldToScreenPoint(const ScreenProjector* camera, Vec3 world);
/// The point of the rectangle's plane under a screen point, in world space; false when the plane
/// is seen edge-on.
bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const ScreenProjector* camera,
                                        Vec3& world);
/// The same point in the rectangle's local space (origin at its pivot).
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const ScreenProjector* camera,
                                        Vec2& local);
bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const ScreenProjector* camera);
/// The screen rectangle from world corner 0 (bottom-left) to corner 2 (top-right).
Rect screenRectOf(const RectTransform& rect, const ScreenProjector* camera);

}  // namespace kiosa::ui
