/*
 * Draws a whole frame from the player's Render hook, or on a direct call to render(). The UI's
 * draw list and the list of meshes under canvases are built before the first camera view, because
 * the views and the canvases drawn after them read both. Each canvas goes through drawCanvas(),
 * reached either from its camera's view or from the final sweep over the canvases left. The views,
 * lists and counters are members rebuilt each frame, so they describe the last frame until the
 * next one starts.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_cameras.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/raster_fonts.h"
#include "engine/ui/ui_system.h"

namespace kiosa::render {

namespace {

std::string numberText(float v) {
  char buffer[32];
  // to_chars gives the shortest text that reads back as the same float, whatever the locale: 0.5
  // gives "0.5" and 1 gives "1". It writes no terminating zero, so the string is built from the
  // end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string viewLine(const CameraView& view) {
  const Component* camera = view.camera.get();
  return "camera " + (camera ? camera->gameObject().name() : std::string("?")) + " depth " + numberText(view.depth);
}

/// The canvas the object draws with: the one sorting its nearest active, enabled canvas.
const ui::Canvas* hostCanvas(const SceneObject& object) {
  // The walk starts at the object itself and passes over inactive or disabled canvases, so a mesh
  // under a disabled canvas can still belong to one further up. With none found, the mesh stays
  // with the cameras.
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const ui::Canvas* canvas = o->getComponent<ui::Canvas>(); canvas && canvas->isActiveAndEnabled())
      return &canvas->sortingCanvas();
  return nullptr;
}

std::string clearLine(Color sky) {
  const raster::Rgba8 c = raster::toRgba8(sky);
  return "clear " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

}  // namespace

// The passes are built from framebuffer_, fonts_ and the scene's textures, so those members must
// stay declared before them in the class.
FrameRenderer::FrameRenderer(Player& player)
    : player_(player),
      scene_(player.system<RenderScene>()),
      ui_(player.system<ui::UiSystem>()),
      scenePass_(framebuffer_),
      canvasPass_(framebuffer_, scene_.textures(), fonts_),
      cameras_(std::make_shared<SceneCameras>()) {
  ui::useRasterFonts(ui_);
  hook_ = player_.addHook(FramePhase::Render, [this] {
    if (enabled_) render();
  });
}

// The hook's lambda captures this, so it must not outlive the renderer.
FrameRenderer::~FrameRenderer() { player_.removeHook(hook_); }

FrameRenderer& FrameRenderer::get() { return Player::current().system<FrameRenderer>(); }

void FrameRenderer::render() {
  const ScreenInfo& screen = player_.screen();
  // A screen reported as 0 x 0 still gets a 1 x 1 framebuffer.
  const int width = std::max(screen.width, 1), height = std::max(screen.height, 1);
  if (framebuffer_.width() != width || framebuffer_.height() != height) framebuffer_.resize(width, height);
  scenePass_.resetStats();
  canvasPass_.resetStats();
  stats_ = {};

  const kiosa::RenderSettings& look = player_.system<kiosa::RenderSettings>();
  const raster::RenderSettings settings = rasterSettings(look, scene_.mainLight());
  scenePass_.setFrame(settings, look.usesSkyboxMaterial() ? scene_.textures().find(look.skyboxMaterial) : nullptr);
  scenePass_.clearToSky();
  if (trace_) trace_->lines.push_back(clearLine(settings.sky));

  ui::buildDrawList(ui_, drawList_);
  collectCanvasMeshes();
  views_.clear();
  // Without a camera source views_ stays empty, so no canvas finds its camera's view and
  // drawRemainingCanvases() takes them.
  if (cameras_) cameras_->collectViews({float(width), float(height)}, views_);
  // By depth, equal depths in the source's order; std::sort needs no temporary buffer.
  viewOrder_.resize(views_.size());
  // Sorting indices leaves views_ in the source's order and gives ties a fixed result: depths 1,
  // 0, 1 give the order 1, 0, 2.
  for (uint32_t i = 0; i < viewOrder_.size(); ++i) viewOrder_[i] = i;
  std::sort(viewOrder_.begin(), viewOrder_.end(), [this](uint32_t a, uint32_t b) {
    return views_[a].depth != views_[b].depth ? views_[a].depth < views_[b].depth : a < b;
  });

  bool skyFresh = true;  // the first view's sky clear would repeat the frame's
  for (const uint32_t index : viewOrder_) {
    const CameraView& view = views_[index];
    if (trace_) trace_->lines.push_back(viewLine(view));
    scenePass_.draw(view, scene_, trace_, skyFresh);
    skyFresh = false;
    drawCameraCanvases(view);
  }
  drawRemainingCanvases();

  // Read only after the last canvas, since drawCanvas() also draws meshes through scenePass_. The
  // canvas count is not copied here because drawCanvas() adds to it directly.
  stats_.views = views_.size();
  stats_.meshes = scenePass_.meshesDrawn();
  stats_.commands = canvasPass_.commandsDrawn();
  stats_.raster = scenePass_.stats();
}

void FrameRenderer::setThreadCount(int threads) {
  scenePass_.setThreadCount(threads);
  // The pool is fetched after the count is set, so the canvas bands run on the pool the scene pass
  // uses now.
  canvasPass_.setPool(scenePass_.pool());
}

bool FrameRenderer::hasView(const Handle<Component>& camera) const {
  // A canvas whose camera is gone counts as having no view, so the final sweep still draws it.
  if (!camera.alive()) return false;
  return std::any_of(views_.begin(), views_.end(), [&](const CameraView& v) { return v.camera == camera; });
}

void FrameRenderer::drawCameraCanvases(const CameraView& view) {
  if (!view.camera.alive()) return;
  for (const ui::CanvasDraw& canvas : drawList_.canvases())
    if (canvas.renderMode == ui::RenderMode::ScreenSpaceCamera && canvas.camera == view.camera) drawCanvas(canvas);
}

void FrameRenderer::drawRemainingCanvases() {
  for (const ui::CanvasDraw& canvas : drawList_.canvases())
    if (canvas.renderMode == ui::RenderMode::ScreenSpaceOverlay || !hasView(canvas.camera)) drawCanvas(canvas);
}

void FrameRenderer::drawCanvas(const ui::CanvasDraw& canvas) {
  canvasPass_.draw(drawList_, canvas, trace_);
  ++stats_.canvases;
  canvasBatch_.clear();
  // The ids compared are those of sorting canvases, so a mesh under a nested canvas is drawn with
  // the canvas that sorts it.
  for (const CanvasMesh& m : canvasMeshes_)
    if (m.canvas == canvas.canvas) canvasBatch_.push_back(m.renderer);
  scenePass_.drawCanvasMeshes(canvasBatch_, scene_, trace_);
}

void FrameRenderer::collectCanvasMeshes() {
  canvasMeshes_.clear();
  canvasHosted_.clear();
  scene_.members<MeshRenderer>().forEach([&](MeshRenderer& r) {
    if (!r.isActiveAndEnabled()) return;
    if (const ui::Canvas* canvas = hostCanvas(r.gameObject())) {
      canvasMeshes_.push_back({canvas->id(), &r});
      canvasHosted_.push_back(&r);
    }
  });
  std::sort(canvasHosted_.begin(), canvasHosted_.end());
  // Passed even when empty, after the list is complete and sorted by address.
  scenePass_.setCanvasHosted(&canvasHosted_);
}

}  // namespace kiosa::render
