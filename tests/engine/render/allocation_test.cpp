// The per-frame path reuses its buffers: after warm-up, rendering a frame allocates nothing of its
// own. This file replaces the global allocation functions of the test executable with counting
// ones.

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/anim/trail_renderer.h"
#include "engine/physics/camera.h"
#include "engine/render/scene_cameras.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};
}  // namespace

namespace {
void* countedAllocation(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* countedOrThrow(std::size_t size) {
  if (void* p = countedAllocation(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every unaligned form, so that each allocation is paired with the matching release.
void* operator new(std::size_t size) { return countedOrThrow(size); }
void* operator new[](std::size_t size) { return countedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kiosa::render::test {
namespace {

class Allocations : public RenderFixture {
 protected:
  Allocations() : RenderFixture(180, 320) {}

  /// Allocations made while `f` runs.
  template <class F>
  size_t countDuring(F&& f) {
    allocations = 0;
    counting = true;
    f();
    counting = false;
    return allocations;
  }
};

TEST_F(Allocations, AWarmFrameAllocatesNothing) {
  renderSettings().fog = true;
  light({50, 30, 0});
  scene().textures().add("tex", checkerboard(8, 2, {255, 255, 255, 255}, {100, 100, 100, 255}));
  for (int i = 0; i < 6; ++i) {
    MeshRenderer* r = mesh("Mesh", i % 2 ? "Sphere" : "Cube", {i - 3.0f, 0.5f, 2.0f + i}, {0.8f, 0.5f, 0.3f, 1});
    if (i == 2) r->setTexture("tex");
    if (i == 4) r->setBlend(raster::BlendMode::Alpha);
  }
  // The game's path: a Camera component seen through the default camera source.
  renderer->setCameraSource(std::make_shared<SceneCameras>());
  SceneObject* cameraObject = SceneObject::create("Main");
  cameraObject->transform().setPosition({0, 2, -5});
  cameraObject->transform().lookAt({0, 0, 2});
  const Handle<Component> main(cameraObject->addComponent<Camera>());

  Sprite* panel = sprite(checkerboard(8, 2, {255, 255, 255, 255}, {100, 100, 100, 255}), {2, 2, 2, 2});
  ui::Canvas* world = canvas("World");
  world->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
  world->setWorldCamera(main);
  node("Band", &world->gameObject(), {0, 0, 180, 40})->addComponent<ui::Image>()->setColor({0, 0, 0, 0.5f});
  SceneObject* hud = &canvas("HUD")->gameObject();
  SceneObject* view = node("View", hud, {10, 10, 160, 200});
  view->addComponent<ui::RectMask2D>();
  for (int i = 0; i < 8; ++i) {
    auto* img = node("Row", view, {0, i * 30.0f, 160, 28})->addComponent<ui::Image>();
    img->setSprite(panel);
    img->setType(i % 3 == 0 ? ui::ImageType::Sliced : i % 3 == 1 ? ui::ImageType::Filled : ui::ImageType::Simple);
    auto* t = node("Label", &img->gameObject(), {4, 0, 150, 28})->addComponent<ui::Text>();
    t->setText(i % 2 ? "Row \u7B2C" + std::to_string(i) : "<b>Bold</b> row " + std::to_string(i));
    t->setFontSize(14);
  }
  auto* trail = SceneObject::create("Trail")->addComponent<TrailRenderer>();
  trail->setMinVertexDistance(0);
  trail->setWidths(0.3f, 0);
  for (int i = 0; i < 40; ++i) {  // a trail's ribbon outgrows its first buffers
    trail->transform().setPosition({std::sin(i * 0.3f), 0.5f + 0.05f * float(i % 5), 2.0f + 0.01f * float(i)});
    frame();
  }
  // Building the UI's draw list is the UI's part of the frame; the renderer adds nothing to it.
  ui::DrawList list;
  ui::buildDrawList(ui::UiSystem::get(), list);
  const size_t byUi = countDuring([&] { ui::buildDrawList(ui::UiSystem::get(), list); });
  EXPECT_EQ(countDuring([&] { renderer->render(); }), byUi);
  EXPECT_GT(renderer->lastFrame().commands, 20u);
  EXPECT_EQ(renderer->lastFrame().meshes, 7u) << "six meshes and the trail";
}

}  // namespace
}  // namespace kiosa::render::test
