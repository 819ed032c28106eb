/*
 * Builds camera views from a placement. Both factories share one view matrix helper and differ
 * only in the projection; the fields they leave alone keep their defaults, so the view sees all
 * layers, clears to the skybox and has depth 0.
 */
#include "engine/render/camera_view.h"

#include "engine/raster/camera.h"

namespace kiosa::render {

namespace {
// Only the placement is set on the temporary camera, since the projection is made separately by
// the callers.
Mat4 viewFrom(Vec3 position, Quat rotation) {
  raster::Camera c;
  c.position = position;
  c.rotation = rotation;
  return c.viewMatrix();
}
}  // namespace

CameraView CameraView::perspective(Vec3 position, Quat rotation, float fieldOfView, float aspect, float nearClip,
                                   float farClip) {
  CameraView v;
  v.view = viewFrom(position, rotation);
  v.projection = Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
  return v;
}

CameraView CameraView::orthographic(Vec3 position, Quat rotation, float size, float aspect, float nearClip,
                                    float farClip) {
  CameraView v;
  v.view = viewFrom(position, rotation);
  v.projection = Mat4::orthographic(size, aspect, nearClip, farClip);
  return v;
}

}  // namespace kiosa::render
