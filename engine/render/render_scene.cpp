/*
 * Gives access to the running player's render scene and picks its main light; find() creates
 * nothing, so a component being disabled can ask without building a scene.
 */
#include "engine/render/render_scene.h"

#include "engine/render/light.h"

namespace kiosa::render {

RenderScene::RenderScene(Player& player) : player_(player), meshes_(&player), textures_(&player) {}

RenderScene& RenderScene::get() { return Player::current().system<RenderScene>(); }

RenderScene* RenderScene::find() {
  Player* p = Player::currentOrNull();
  return p ? p->findSystem<RenderScene>() : nullptr;
}

const Light* RenderScene::mainLight() const {
  const Light* best = nullptr;
  lights_.forEach([&](const Light& l) {
    // Strictly greater keeps the earlier of equals: intensities 1, 2, 2 choose the second light.
    if (!best || l.intensity() > best->intensity()) best = &l;
  });
  return best;
}

}  // namespace kiosa::render
