// Cost of one frame of a full level at 720x1280: a crowd of capsule bodies with 60 bullets (one
// physics step), a floor, a light and fog, under a HUD of 40 images and 10 labels.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_ui.h"
#include "bench/crowd.h"
#include "engine/core/player.h"
#include "engine/render/camera_view.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace kiosa;

constexpr int kWidth = 720, kHeight = 1280;

void buildHud(const Sprite* sprite) {
  SceneObject* root = SceneObject::create<ui::RectTransform>("Hud");
  root->addComponent<ui::Canvas>();
  for (int i = 0; i < 40; ++i) {
    const float x = float(12 + (i % 8) * 88), y = float(i < 24 ? kHeight - 70 - (i / 8) * 60 : 20 + (i / 8 - 3) * 60);
    auto* image = bench::uiNode(root, {x, y, 80, 52})->addComponent<ui::Image>();
    image->setSprite(sprite);
    image->setType(i % 4 == 0 ? ui::ImageType::Sliced : ui::ImageType::Simple);
    if (i % 4 == 1) {
      auto* label = bench::uiNode(&image->gameObject(), {6, 6, 70, 40})->addComponent<ui::Text>();
      label->setText(i == 1 ? "Score 12345" : "x" + std::to_string(i * 7));
      label->setFontSize(22);
    }
  }
}

void buildLook(render::FrameRenderer& renderer) {
  RenderSettings& settings = renderSettings();
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogStartDistance = 15;
  settings.fogEndDistance = 70;
  SceneObject::create("Sun")->addComponent<render::Light>()->transform().setLocalEulerAngles({50, 30, 0});
  SceneObject* floor = SceneObject::create("Floor");
  floor->transform().setLocalPosition({0, 0, 20});
  floor->transform().setLocalScale({3, 1, 6});
  floor->addComponent<render::MeshFilter>()->setMeshName("Plane");
  floor->addComponent<render::MeshRenderer>()->setColor({0.45f, 0.6f, 0.35f, 1});
  auto cameras = std::make_shared<render::FixedCameras>();
  const Vec3 eye{0, 14, -8};
  cameras->views().push_back(render::CameraView::perspective(eye, Quat::lookRotation(Vec3{0, 0, 16} - eye), 60,
                                                             float(kWidth) / kHeight, 0.3f, 120));
  renderer.setCameraSource(cameras);
}

void BM_CrowdLevel(benchmark::State& state) {
  Player player;
  player.screen().width = kWidth;
  player.screen().height = kHeight;
  render::FrameRenderer& renderer = render::FrameRenderer::get();
  const std::unique_ptr<Sprite> icon = bench::iconSprite();
  bench::Crowd crowd(static_cast<int>(state.range(0)), 60, true);
  buildHud(icon.get());
  buildLook(renderer);
  PhysicsWorld& world = physics();
  player.run(3, 1.0f / 60);  // layout, font atlases and buffers warmed before timing
  for (auto _ : state) {
    crowd.walk();
    world.step(0.02f);
    renderer.render();
    benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
  }
  state.counters["meshes"] = double(renderer.lastFrame().meshes);
  state.counters["triangles"] = double(renderer.lastFrame().raster.trianglesSubmitted);
}
BENCHMARK(BM_CrowdLevel)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
