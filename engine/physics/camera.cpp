/*
 * Turns points between world, viewport and screen space for a camera, and keeps the list that the
 * static lookups search. A camera enters its player's list on construction and leaves it on
 * destruction. The conversions share halfExtent() and the transform's position and rotation, with
 * depth measured along the camera's local z and passed through unchanged. Setters other than
 * setRect() log an error and keep the old value when given one out of range.
 */
#include "engine/physics/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa {
namespace {

float clampedDepth(float z) {
  // Points in the camera's plane would divide by zero; keep them far off-screen instead.
  constexpr float tiny = 1e-12f;
  // The sign survives, so a point just behind the plane stays behind it: -1e-13 becomes -1e-12.
  return std::fabs(z) < tiny ? (z < 0 ? -tiny : tiny) : z;
}

}  // namespace

Camera::Camera() : player_(Player::current()) { player_.system<CameraList>().cameras.push_back(this); }

Camera::~Camera() {
  // Uses the player stored at construction, since another may be current by now, and accepts that
  // its list may no longer be found.
  if (CameraList* list = player_.findSystem<CameraList>()) std::erase(list->cameras, this);
}

Camera* Camera::main() {
  Player* player = Player::currentOrNull();
  CameraList* list = player ? player->findSystem<CameraList>() : nullptr;
  if (!list) return nullptr;
  // The first match in registration order wins; depth plays no part here.
  for (Camera* c : list->cameras)
    if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  out.clear();
  Player* player = Player::currentOrNull();
  CameraList* list = player ? player->findSystem<CameraList>() : nullptr;
  if (!list) return;
  for (Camera* c : list->cameras)
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth stay in registration order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
}

void Camera::setFieldOfView(float degrees) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(degrees > 0 && degrees < 180)) {
    Log::error("Camera '" + name() + "': field of view " + std::to_string(degrees) + " is outside (0, 180); kept " +
               std::to_string(fieldOfView_) + ".");
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::setOrthographicSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) {
    Log::error("Camera '" + name() + "': orthographic size " + std::to_string(size) + " must be positive.");
    return;
  }
  orthographicSize_ = size;
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
  // Only the far plane needs the finite test: near lies below it and above 0.
  if (!(nearPlane > 0) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) {
    Log::error("Camera '" + name() + "': clip planes " + std::to_string(nearPlane) + " .. " +
               std::to_string(farPlane) + " need 0 < near < far.");
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

// Clamps the corners rather than the size, so x -0.25 with width 1 becomes x 0 with width 0.75. A
// negative width or height ends as 0.
void Camera::setRect(Rect r) {
  float x0 = clamp01(r.x), y0 = clamp01(r.y);
  float x1 = clamp01(r.x + r.width), y1 = clamp01(r.y + r.height);
  rect_ = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(player_.screen().width), h = static_cast<float>(player_.screen().height);
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

void Camera::setAspect(float aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect)) {
    Log::error("Camera '" + name() + "': aspect " + std::to_string(aspect) + " must be positive.");
    return;
  }
  aspectOverride_ = aspect;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps the transform's own scale out of the view, matching the point conversions,
  // which ignore it as well.
  return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
  return orthographic_ ? Mat4::orthographic(orthographicSize_, aspect(), near_, far_)
                       : Mat4::perspective(fieldOfView_, aspect(), near_, far_);
}

// Half the view's width and height: at depth 1 in perspective, at any depth in orthographic. A 90
// degree field of view with aspect 2 gives {2, 1}.
Vec2 Camera::halfExtent() const {
  const float h = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
  return {h * aspect(), h};
}

// With half extent {2, 1} in perspective, local (2, 0, 2) gives ndcX 2 / (2 * 2) = 0.5 and so
// viewport (0.75, 0.5, 2). Points behind the camera come out mirrored, told apart by their
// negative z.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 local = transform().rotation().inverse() * (world - transform().position());
  const Vec2 e = halfExtent();
  const float scale = orthographic_ ? 1.0f : clampedDepth(local.z);
  const float ndcX = local.x / (scale * e.x), ndcY = local.y / (scale * e.y);
  return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  const Vec2 e = halfExtent();
  // In perspective, depth 0 collapses every viewport point onto the camera's position.
  const float scale = orthographic_ ? 1.0f : v.z;
  const Vec3 local{(v.x * 2 - 1) * e.x * scale, (v.y * 2 - 1) * e.y * scale, v.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  const Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  const Rect p = pixelRect();
  // An empty pixel rect yields 0 instead of dividing by zero.
  return {p.width > 0 ? (s.x - p.x) / p.width : 0.0f, p.height > 0 ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Ray Camera::viewportPointToRay(Vec3 v) const {
  const Vec2 e = halfExtent();
  const float ndcX = v.x * 2 - 1, ndcY = v.y * 2 - 1;
  const Quat q = transform().rotation();
  const Vec3 p = transform().position();
  if (orthographic_) return Ray(p + q * Vec3{ndcX * e.x, ndcY * e.y, near_}, q * Vec3::forward());
  const Vec3 through{ndcX * e.x, ndcY * e.y, 1};  // the point at depth 1
  // Scaling the depth-1 point by near_ starts the ray on the near plane, not at the camera; v.z is
  // ignored.
  return Ray(p + q * (through * near_), q * through);
}

}  // namespace kiosa
