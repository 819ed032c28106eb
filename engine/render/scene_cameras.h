#pragma once
// The views of the player's enabled Camera components on active objects, in creation order (the
// frame renderer orders them by depth). A camera whose viewport is not the whole screen is drawn
// over the whole screen, and said so once: the 3D pass has no viewport of its own.

#include <vector>

#include "engine/render/camera_view.h"

namespace kiosa::render {

class SceneCameras : public CameraSource {
 public:
  void collectViews(Vec2 screenSize, std::vector<CameraView>& out) override;
  /// The view of one camera.
  static CameraView viewOf(const Camera& camera);

 private:
  std::vector<Handle<Component>> reportedViewports_;
};

}  // namespace kiosa::render
