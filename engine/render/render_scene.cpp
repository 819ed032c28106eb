#include "engine/render/render_scene.h"

#include "engine/render/light.h"

namespace kiosa::render {

RenderScene::RenderScene(Player& player) : player_(player) {}

RenderScene& RenderScene::get() { return Player::current().system<RenderScene>(); }

RenderScene* RenderScene::find() {
  Player* p = Player::currentOrNull();
  return p ? p->findSystem<RenderScene>() : nullptr;
}

void RenderScene::setContentRoot(const std::string& root) {
  meshes_.setContentRoot(root);
  textures_.setContentRoot(root);
}

const Light* RenderScene::mainLight() const {
  const Light* best = nullptr;
  lights_.forEach([&](const Light& l) {
    if (!best || l.intensity() > best->intensity()) best = &l;
  });
  return best;
}

}  // namespace kiosa::render
