#pragma once
// A perspective camera: left-handed view space (x right, y up, z forward), clip depth 0 (near) to 1 (far).

#include "engine/core/math.h"

namespace kiosa::raster {

struct Camera {
  Vec3 position;
  Quat rotation = Quat::identity();
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;

  /// World to view: the inverse of the camera's placement.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const { return Mat4::perspective(fieldOfView, aspect, nearClip, farClip); }
  /// A camera at `eye` looking at `target`.
  static Camera lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());
};

}  // namespace kiosa::raster
