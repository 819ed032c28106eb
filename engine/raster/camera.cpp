/*
 * Builds the view matrix from the inverse rotation and a translation of minus the rotated
 * position, so that the camera's own position maps to the origin.
 */
#include "engine/raster/camera.h"

namespace kiosa::raster {

Mat4 Camera::viewMatrix() const {
  const Quat inverse = rotation.normalized().inverse();
  Mat4 view = Mat4::trs({0, 0, 0}, inverse, Vec3::one());
  const Vec3 t = -(inverse * position);
  view.at(0, 3) = t.x;
  view.at(1, 3) = t.y;
  view.at(2, 3) = t.z;
  return view;
}

Camera Camera::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Camera camera;
  camera.position = eye;
  camera.rotation = Quat::lookRotation(target - eye, up);
  return camera;
}

}  // namespace kiosa::raster
