#pragma once
// The one source of pixels for the window and for headless runs. A per-player system (created
// through FrameRenderer::get() or Player::system<FrameRenderer>()) that draws each frame in the
// Render phase into its framebuffer, sized to the player's screen:
//   1. clear to the sky of the player's render settings (kiosa::renderSettings());
//   2. each camera view, lowest depth first (equal depths in the source's order): its clear, its
//      meshes (ScenePass), then the camera canvases whose world camera it is, in sorting order,
//      over the meshes (a canvas is not depth-tested at its plane distance);
//   3. the canvases left, in the UI's order: camera canvases whose camera drew no view, then the
//      overlay canvases in sorting order.
// Each canvas draws, after its own commands, the meshes under it (ScenePass::drawCanvasMeshes):
// a model inside a window is seen where its node stands on the screen; the cameras skip them.
// Creating it makes the UI measure text with the rasteriser's fonts (ui::useRasterFonts), so text
// is laid out with the faces it is drawn with. After the first frames the path reuses its buffers and does not allocate.

#include <memory>
#include <vector>

#include "engine/core/player.h"
#include "engine/raster/framebuffer.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/font_chains.h"
#include "engine/render/render_trace.h"
#include "engine/render/scene_pass.h"
#include "engine/ui/draw_list.h"

namespace kiosa::ui {
class UiSystem;
}

namespace kiosa::render {

class RenderScene;

struct FrameStats {
  size_t views = 0;      // camera passes
  size_t meshes = 0;     // meshes drawn, over all passes
  size_t canvases = 0;   // canvases drawn
  size_t commands = 0;   // UI draw commands drawn
  raster::RenderStats raster;  // the 3D rasteriser's counts
};

class FrameRenderer {
 public:
  explicit FrameRenderer(Player& player);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  /// The running player's renderer, created on first use; throws when no player runs.
  static FrameRenderer& get();
  /// The running player's renderer if it exists. Inline: every 3D text asks each frame.
  static FrameRenderer* find() {
    Player* p = Player::currentOrNull();
    return p ? p->findSystem<FrameRenderer>() : nullptr;
  }

  /// The last frame drawn (empty before the first).
  const raster::Framebuffer& framebuffer() const { return framebuffer_; }
  /// Where camera views come from: the scene's Camera components unless set; null: no 3D pass,
  /// only the sky and the canvases.
  void setCameraSource(std::shared_ptr<CameraSource> source) { cameras_ = std::move(source); }
  /// A disabled renderer skips the Render phase (the framebuffer keeps the last frame).
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  /// Lines describing each following frame are appended to `trace` (null: none).
  void setTrace(RenderTrace* trace) { trace_ = trace; }

  /// Threads that draw both passes (the caller included); the default is the shared pool.
  void setThreadCount(int threads);

  /// Draws a frame now; the Render phase calls this.
  void render();
  const FrameStats& lastFrame() const { return stats_; }

  RenderScene& scene() { return scene_; }
  FontChains& fonts() { return fonts_; }

 private:
  void drawCameraCanvases(const CameraView& view);
  void drawRemainingCanvases();
  void drawCanvas(const ui::CanvasDraw& canvas);
  bool hasView(const Handle<Component>& camera) const;
  /// The enabled renderers under a canvas, with the canvas they draw with.
  void collectCanvasMeshes();

  Player& player_;
  RenderScene& scene_;
  ui::UiSystem& ui_;
  FontChains fonts_;
  raster::Framebuffer framebuffer_;
  ScenePass scenePass_;
  CanvasPass canvasPass_;
  ui::DrawList drawList_;
  std::vector<CameraView> views_;
  std::vector<uint32_t> viewOrder_;  // indices into views_, by depth
  struct CanvasMesh {
    ObjectId canvas;  // the canvas that sorts the mesh's nearest canvas
    const MeshRenderer* renderer;
  };
  std::vector<CanvasMesh> canvasMeshes_;
  std::vector<const MeshRenderer*> canvasHosted_;  // the same renderers, by address
  std::vector<const MeshRenderer*> canvasBatch_;   // those of the canvas being drawn
  std::shared_ptr<CameraSource> cameras_;
  RenderTrace* trace_ = nullptr;
  FrameStats stats_;
  bool enabled_ = true;
  HookToken hook_ = 0;
};

}  // namespace kiosa::render
