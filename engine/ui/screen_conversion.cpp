/*
 * Maps screen points onto a rectangle's plane by casting a ray, and maps world points back to the
 * screen. The hit test builds on the local conversion, which builds on the world one, and
 * effectiveCamera drops the camera for rectangles under a canvas.
 */
#include "engine/ui/screen_conversion.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {

bool underCanvas(const RectTransform& rect) { return rect.gameObject().getComponentInParent<Canvas>() != nullptr; }

const ScreenProjector* effectiveCamera(const RectTransform& rect, const ScreenProjector* camera) {
  return camera && !underCanvas(rect) ? camera : nullptr;
}

}  // namespace

// Uses the camera exactly as given; screenRectOf resolves it first.
Vec2 worldToScreenPoint(const ScreenProjector* camera, Vec3 world) {
  return camera ? camera->worldToScreenPoint(world) : world.xy();
}

bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const ScreenProjector* camera,
                                        Vec3& world) {
  // Default ray without a camera: straight along z from the pixel. A plane facing it at z = 5
  // gives t = 6 and keeps x and y.
  Vec3 origin{screen.x, screen.y, -1.0f}, direction{0, 0, 1};
  if (const ScreenProjector* cam = effectiveCamera(rect, camera)) cam->screenPointToRay(screen, origin, direction);
  const Mat4 m = rect.worldMatrix();
  const Vec3 planePoint = m.transformPoint({0, 0, 0});
  const Vec3 normal = m.transformVector(Vec3::forward());
  const float facing = Vec3::dot(direction, normal);
  // Guards the division below when the ray runs along the plane.
  if (std::fabs(facing) < 1e-6f) return false;
  // The normal appears above and below the division, so its length and sign cancel out.
  const float t = Vec3::dot(planePoint - origin, normal) / facing;
  world = origin + direction * t;
  return true;
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const ScreenProjector* camera,
                                        Vec2& local) {
  Vec3 world;
  if (!screenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = rect.worldMatrix().inverse().transformPoint(world).xy();
  return true;
}

bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const ScreenProjector* camera) {
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  const Rect r = rect.rect();
  // All four edges count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect screenRectOf(const RectTransform& rect, const ScreenProjector* camera) {
  const auto corners = rect.worldCorners();
  const ScreenProjector* cam = effectiveCamera(rect, camera);
  const Vec2 p0 = worldToScreenPoint(cam, corners[0]);
  const Vec2 p2 = worldToScreenPoint(cam, corners[2]);
  return {p0.x, p0.y, p2.x - p0.x, p2.y - p0.y};
}

}  // namespace kiosa::ui
