/*
 * Turns the player's camera list into views for the frame renderer. Views are appended to the
 * caller's vector, which is not emptied here, and nothing is added when no player runs or no
 * camera list exists.
 */
#include "engine/render/scene_cameras.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa::render {

CameraView SceneCameras::viewOf(const Camera& camera) {
  CameraView v;
  v.camera = &camera;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.cullingMask = camera.cullingMask();
  v.clearFlags = camera.clearFlags();
  v.background = camera.backgroundColor();
  v.depth = camera.depth();
  return v;
}

void SceneCameras::collectViews(Vec2, std::vector<CameraView>& out) {
  Player* player = Player::currentOrNull();
  const CameraList* list = player ? player->findSystem<CameraList>() : nullptr;
  if (!list) return;
  for (const Camera* camera : list->cameras) {
    if (!camera->isActiveAndEnabled()) continue;
    out.push_back(viewOf(*camera));
    // The view is already in the output, so a partial rectangle costs only a warning. The
    // remembered handle keeps that warning from repeating every frame, even if the rectangle
    // changes later.
    if (camera->rect() != Rect{0, 0, 1, 1}) {
      const Handle<Component> h(camera);
      if (std::find(reportedViewports_.begin(), reportedViewports_.end(), h) == reportedViewports_.end()) {
        reportedViewports_.push_back(h);
        Log::warning("Camera '" + camera->gameObject().name() + "': its viewport rectangle is drawn full screen.");
      }
    }
  }
}

}  // namespace kiosa::render
