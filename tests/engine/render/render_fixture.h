#pragma once
// A player with a frame renderer, a list of camera views, and helpers to place meshes, lights
// and UI nodes; plus log capture and golden comparison for the render tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/raster/image_compare.h"
#include "engine/render/camera_view.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/resources/asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::render::test {

/// Records every log line written while it lives.
class LogCapture {
 public:
  LogCapture() { token_ = Log::addListener([this](const LogRecord& r) { records_.push_back(r); }); }
  ~LogCapture() { Log::removeListener(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  size_t count(LogType type, const std::string& fragment = {}) const {
    size_t n = 0;
    for (const auto& r : records_) n += r.type == type && r.message.find(fragment) != std::string::npos;
    return n;
  }

 private:
  LogListenerToken token_ = 0;
  std::vector<LogRecord> records_;
};

/// Compares with tests/engine/render/golden/<name>.png; KIOSA_UPDATE_GOLDEN=1 rewrites the golden.
inline ::testing::AssertionResult matchesGolden(const raster::Framebuffer& fb, const std::string& name) {
  const char* update = std::getenv("KIOSA_UPDATE_GOLDEN");
  const raster::ImageComparison c =
      raster::compareWithGolden(fb, std::string(ZUN_RENDER_GOLDEN_DIR) + "/" + name + ".png", ZUN_RENDER_FAILURE_DIR,
                                update && std::string(update) == "1");
  if (c.matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << c.message;
}

inline raster::Texture checkerboard(int size, int cell, raster::Rgba8 a, raster::Rgba8 b) {
  raster::Texture t(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t.at(x, y) = ((x / cell + y / cell) % 2 == 0) ? a : b;
  return t;
}

class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(int width = 160, int height = 120) {
    player.screen().width = width;
    player.screen().height = height;
    renderer = &FrameRenderer::get();
    cameras = std::make_shared<FixedCameras>();
    renderer->setCameraSource(cameras);
  }

  void frame() { player.step(1.0f / 60); }
  RenderScene& scene() { return renderer->scene(); }
  float aspect() { return float(player.screen().width) / float(player.screen().height); }

  /// A camera object looking from `eye` at `target`; its transform stands for the camera component.
  /// The reference is valid until the next camera is added.
  CameraView& camera(const std::string& name, Vec3 eye, Vec3 target, float depth = 0, float fov = 60) {
    SceneObject* o = SceneObject::create(name);
    o->transform().setPosition(eye);
    o->transform().setRotation(Quat::lookRotation(target - eye));
    CameraView v = CameraView::perspective(eye, o->transform().rotation(), fov, aspect(), 0.3f, 100);
    v.camera = &o->transform();
    v.depth = depth;
    return cameras->views().emplace_back(v);
  }

  MeshRenderer* mesh(const std::string& name, const std::string& meshName, Vec3 position, Color color = Color::white(),
                     Vec3 scale = Vec3::one(), Vec3 euler = {}) {
    SceneObject* o = SceneObject::create(name);
    o->transform().setLocalPosition(position);
    o->transform().setLocalEulerAngles(euler);
    o->transform().setLocalScale(scale);
    o->addComponent<MeshFilter>()->setMeshName(meshName);
    auto* r = o->addComponent<MeshRenderer>();
    r->setColor(color);
    return r;
  }

  Light* light(Vec3 euler, Color color = Color::white(), float intensity = 1) {
    SceneObject* o = SceneObject::create("Sun");
    o->transform().setLocalEulerAngles(euler);
    auto* l = o->addComponent<Light>();
    l->setColor(color);
    l->setIntensity(intensity);
    return l;
  }

  /// A root canvas covering the screen.
  ui::Canvas* canvas(const std::string& name, int sortingOrder = 0) {
    SceneObject* o = SceneObject::create<ui::RectTransform>(name);
    auto* c = o->addComponent<ui::Canvas>();
    c->setSortingOrder(sortingOrder);
    return c;
  }

  /// A UI node of the size of `rect`, its lower-left corner (rect.x, rect.y) from the parent's.
  SceneObject* node(const std::string& name, SceneObject* parent, Rect rect) {
    SceneObject* o = SceneObject::create<ui::RectTransform>(name, parent);
    static_cast<ui::RectTransform&>(o->transform())
        .setPlacement({0, 0}, {0, 0}, {0, 0}, {rect.width, rect.height}, {rect.x, rect.y});
    return o;
  }

  /// A sprite of the whole of `texture` (its pixels as the image), owned by the fixture.
  Sprite* sprite(const raster::Texture& texture, Vec4 border = {}) {
    auto image = std::make_shared<ImageData>();
    image->width = texture.width();
    image->height = texture.height();
    for (const raster::Rgba8& p : texture.pixels()) image->rgba.insert(image->rgba.end(), {p.r, p.g, p.b, p.a});
    Sprite::Shape shape;
    shape.rect = {0, 0, float(texture.width()), float(texture.height())};
    shape.border = border;
    sprites.push_back(std::make_unique<Sprite>("sprite", Handle<TextureAsset>{}, std::move(image), shape));
    return sprites.back().get();
  }

  Player player;
  FrameRenderer* renderer = nullptr;
  std::shared_ptr<FixedCameras> cameras;
  std::vector<std::unique_ptr<Sprite>> sprites;
};

}  // namespace kiosa::render::test
