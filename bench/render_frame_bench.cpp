// Cost of one 720x1280 frame through the frame renderer: a canvas of 200 images (simple, sliced
// and filled sprites with labels), a scene of 50 lit meshes, and both together.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_view.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resources/asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "bench/bench_ui.h"

namespace {

using namespace kiosa;
using bench::iconSprite;
using bench::uiNode;

// Three benchmarks share one runner that sets up a player, builds a canvas, a mesh scene or both,
// and then times the renderer alone. The builders create scene objects and do not keep them, so
// they need the player to exist first. After a few warm-up frames the loop calls the renderer
// without stepping the player, which leaves the content unchanged from frame to frame. The
// counters come from the last frame drawn.
constexpr int kWidth = 720, kHeight = 1280;

// The images get the caller's raw sprite pointer, so the sprite has to stay alive while frames are
// rendered.
void buildCanvas(const Sprite* sprite) {
  SceneObject* root = SceneObject::create<ui::RectTransform>("Canvas");
  root->addComponent<ui::Canvas>();
  for (int i = 0; i < 200; ++i) {
    // Keeps the images on screen: x is at most 619 and the widest image is 100, ending at 719; y
    // is at most 1179 plus a height of 48, ending at 1227.
    const float x = float((i * 37) % (kWidth - 100)), y = float(40 + (i * 53) % (kHeight - 140));
    auto* image = uiNode(root, {x, y, 64.0f + float(i % 4) * 12, 48})->addComponent<ui::Image>();
    image->setSprite(sprite);
    // The test for 5 comes first, so index 35 is sliced although 7 divides it too. Of the 200
    // images 40 are sliced, 23 filled and 137 simple.
    image->setType(i % 5 == 0 ? ui::ImageType::Sliced : i % 7 == 0 ? ui::ImageType::Filled : ui::ImageType::Simple);
    image->setFillAmount(0.6f);
    // Gives 20 labels, each on a sliced image because a multiple of 10 is also a multiple of 5.
    if (i % 10 == 0) {
      auto* label = uiNode(&image->gameObject(), {4, 4, 90, 40})->addComponent<ui::Text>();
      label->setText("Lv " + std::to_string(i));
      label->setFontSize(20);
    }
  }
}

// Sets the shared render settings as well as the objects, and hands the renderer a fixed camera in
// place of one found in the scene.
void buildScene(render::FrameRenderer& renderer) {
  RenderSettings& settings = renderSettings();
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogStartDistance = 10;
  settings.fogEndDistance = 60;
  SceneObject::create("Sun")->addComponent<render::Light>()->transform().setLocalEulerAngles({50, 30, 0});
  const char* meshes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
  for (int i = 0; i < 50; ++i) {
    SceneObject* o = SceneObject::create("Mesh");
    // Five rows of ten: x runs from -9 to 9 and z from 3 to 15, in front of the camera at z = -8.
    o->transform().setLocalPosition({float(i % 10) * 2.0f - 9.0f, 0.5f, 3.0f + float(i / 10) * 3.0f});
    o->addComponent<render::MeshFilter>()->setMeshName(meshes[i % 4]);
    o->addComponent<render::MeshRenderer>()->setColor({0.4f + 0.01f * float(i), 0.5f, 0.7f, 1});
  }
  SceneObject* ground = SceneObject::create("Ground");
  ground->transform().setLocalScale({4, 1, 4});
  ground->addComponent<render::MeshFilter>()->setMeshName("Plane");
  ground->addComponent<render::MeshRenderer>()->setColor({0.4f, 0.6f, 0.3f, 1});
  auto cameras = std::make_shared<render::FixedCameras>();
  const Vec3 eye{0, 6, -8};
  // The view direction is target minus eye, here (0, -6, 18), so the camera looks slightly down.
  // The aspect ratio is width over height, 720 / 1280 = 0.5625; the cast avoids an integer
  // division that would give 0.
  cameras->views().push_back(render::CameraView::perspective(eye, Quat::lookRotation(Vec3{0, 0, 10} - eye), 60,
                                                             float(kWidth) / kHeight, 0.3f, 100));
  renderer.setCameraSource(cameras);
}

void runFrames(benchmark::State& state, bool canvas, bool scene) {
  Player player;
  // The size is set before the warm-up frames, so layout and buffers are already made for 720x1280
  // when timing starts.
  player.screen().width = kWidth;
  player.screen().height = kHeight;
  render::FrameRenderer& renderer = render::FrameRenderer::get();
  const std::unique_ptr<Sprite> icon = iconSprite();
  if (canvas) buildCanvas(icon.get());
  if (scene) buildScene(renderer);
  player.run(3, 1.0f / 60);  // layout, font atlases and buffers warmed before timing
  for (auto _ : state) {
    renderer.render();
    benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
  }
  // Read from the last frame, so the values are per frame however many iterations ran.
  state.counters["commands"] = double(renderer.lastFrame().commands);
  state.counters["meshes"] = double(renderer.lastFrame().meshes);
  state.counters["pixels3d"] = double(renderer.lastFrame().raster.pixelsWritten);
}

void BM_Frame200UiImages(benchmark::State& state) { runFrames(state, true, false); }
void BM_Frame50Meshes(benchmark::State& state) { runFrames(state, false, true); }
void BM_FrameMeshesUnderUi(benchmark::State& state) { runFrames(state, true, true); }
// Time is the wall clock; CPU is all threads' time together, the figure to compare on a busy machine.
BENCHMARK(BM_Frame200UiImages)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame50Meshes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameMeshesUnderUi)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
