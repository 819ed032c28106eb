#pragma once
// Cameras: a view of the world from an object's position and rotation (looking along its +z),
// with a perspective or orthographic projection, a viewport rectangle on the screen, a culling
// mask, a clear mode and colour and a depth that orders cameras for drawing. Screen points are
// in pixels from the bottom-left corner of the screen; viewport points are 0..1 across the
// camera's rectangle; the z of both is the distance in front of the camera along its forward.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"

namespace kiosa {

class Player;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  /// The first enabled camera on an active object tagged "MainCamera", in creation order; null
  /// when there is none.
  static Camera* main();
  /// Enabled cameras on active objects, by depth (then creation order); `out` is replaced.
  static void allCameras(std::vector<Camera*>& out);

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool o) { orthographic_ = o; }
  /// Vertical field of view in degrees, strictly between 0 and 180.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  /// Half the view's height in world units, for the orthographic projection.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  /// Near above 0 and far beyond near; anything else is refused with an error in the log.
  void setClipPlanes(float nearPlane, float farPlane);
  /// Both planes as one value (near, far), so that they are authored and copied together.
  Vec2 clipPlanes() const { return {near_, far_}; }
  void setClipPlanes(Vec2 planes) { setClipPlanes(planes.x, planes.y); }

  /// The viewport as a part of the screen, each value 0..1.
  Rect rect() const { return rect_; }
  void setRect(Rect r);
  Rect pixelRect() const;
  /// Width over height of the pixel rectangle, unless set explicitly.
  float aspect() const;
  void setAspect(float aspect);
  void resetAspect() { aspectOverride_ = 0; }

  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }
  LayerMask cullingMask() const { return cullingMask_; }
  void setCullingMask(LayerMask m) { cullingMask_ = m; }
  bool seesLayer(int layer) const { return (cullingMask_ & maskOf(layer)) != 0; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void setClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }

  /// World to camera space (camera at the origin looking along +z), ignoring scale.
  Mat4 worldToCameraMatrix() const;
  /// Camera space to clip space, depth 0..1 between the clip planes.
  Mat4 projectionMatrix() const;

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  /// A ray from the near plane through the point (its z is not used).
  Ray viewportPointToRay(Vec3 viewport) const;
  Ray screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

 private:
  /// Camera-space x and y per unit of depth (perspective) or in units (orthographic) at ndc 1.
  Vec2 halfExtent() const;

  Player& player_;
  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
  Rect rect_{0, 0, 1, 1};
  float aspectOverride_ = 0;
  float depth_ = 0;
  LayerMask cullingMask_ = kAllLayers;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 0};
};

/// The cameras of a Player in creation order (a per-player system).
class CameraList {
 public:
  explicit CameraList(Player&) {}
  std::vector<Camera*> cameras;
};

}  // namespace kiosa
