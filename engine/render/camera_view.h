#pragma once
// What the frame renderer needs of a camera: where it looks from, how it projects, which layers
// it sees, how it clears and when it draws. SceneCameras makes these from the Camera components;
// tests and tools give fixed views with FixedCameras.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/camera.h"

namespace kiosa::render {

struct CameraView {
  /// The camera component this view came from; camera canvases draw in the pass of the view
  /// whose component is their world camera.
  Handle<Component> camera;
  Mat4 view;        // world to view space (left-handed, z forward)
  Mat4 projection;  // view to clip space, depth 0 near to 1 far
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects of layer n
  /// Before drawing: Skybox clears colour to the sky and depth to far; SolidColor clears colour to
  /// `background` and depth; Depth clears depth only (drawing over the cameras before); Nothing.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background = Color::black();
  float depth = 0;  // lower draws first; equal depths keep the source's order

  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }

  /// A perspective view from a placement: vertical field of view in degrees.
  static CameraView perspective(Vec3 position, Quat rotation, float fieldOfView, float aspect, float nearClip,
                                float farClip);
  /// An orthographic view showing `size` units above and below the centre.
  static CameraView orthographic(Vec3 position, Quat rotation, float size, float aspect, float nearClip,
                                 float farClip);
};

/// Supplies the views of the enabled cameras for a frame of the given size in pixels.
class CameraSource {
 public:
  virtual ~CameraSource() = default;
  /// Appends the views to `out` (which arrives empty).
  virtual void collectViews(Vec2 screenSize, std::vector<CameraView>& out) = 0;
};

/// A fixed list of views.
class FixedCameras : public CameraSource {
 public:
  FixedCameras() = default;
  explicit FixedCameras(std::vector<CameraView> views) : views_(std::move(views)) {}
  std::vector<CameraView>& views() { return views_; }
  void collectViews(Vec2, std::vector<CameraView>& out) override { out.insert(out.end(), views_.begin(), views_.end()); }

 private:
  std::vector<CameraView> views_;
};

}  // namespace kiosa::render
