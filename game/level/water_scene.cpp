/*
 * Collects the mesh renderers under the node on waking and colours them on enabling or on request,
 * passing over those that no longer exist.
 */
#include "game/level/water_scene.h"

#include <string>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

void water_scene::ZunAwake() {
  std::vector<kiosa::render::MeshRenderer*> renderers;
  gameObject().getComponentsInChildren<kiosa::render::MeshRenderer>(renderers, true);
  list_cube.assign(renderers.begin(), renderers.end());
}

void water_scene::ZunOnEnable() {
  // The check lets a node without colours be enabled silently; onChangeMat would log an Error for
  // index 0.
  if (!list_mat.empty()) onChangeMat(0);
}

void water_scene::onChangeMat(int index) {
  if (index < 0 || index >= static_cast<int>(list_mat.size())) {
    Zun::zun::log()->Error("water_scene: no colour " + std::to_string(index) + " (the list holds " +
                           std::to_string(list_mat.size()) + ")");
    return;
  }
  for (const auto& renderer : list_cube)
    if (kiosa::render::MeshRenderer* r = renderer.get()) r->setColor(list_mat[static_cast<size_t>(index)]);
}
