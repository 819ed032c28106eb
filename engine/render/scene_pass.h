#pragma once
// The 3D pass of one camera: clears as the camera says, then draws the meshes of the scene's
// enabled renderers on active objects of layers the camera sees, skipping those whose bounding
// sphere lies outside the view and drawing round primitives coarser when they are small on
// screen. Opaque meshes draw nearest first (equal depths in the order their renderers were
// enabled), so hidden pixels fail the depth test early; alpha and additive ones after them,
// farthest first (equal depths in that order too), testing depth without writing it.
//
// Meshes under a canvas are not drawn by the cameras: drawCanvasMeshes draws them with their
// canvas, in screen pixels (their world position under the canvas), z as depth, depth-tested
// among themselves only, lit by the frame's light and without fog.

#include <memory>
#include <span>
#include <vector>

#include "engine/raster/framebuffer.h"
#include "engine/raster/painter2d.h"
#include "engine/raster/renderer3d.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_trace.h"
#include "engine/render/trail_ribbon.h"

namespace kiosa::render {

class MeshRenderer;
class RenderScene;

class ScenePass {
 public:
  explicit ScenePass(raster::Framebuffer& target);

  /// The frame's look: `settings` (see rasterSettings()) and the sky texture, if any.
  void setFrame(const raster::RenderSettings& settings, const raster::Texture* sky);
  /// Colour to the sky (its texture stretched over the frame, else its colour), depth to far.
  /// Depth clears wait for the first mesh drawn after them: a frame without 3D clears none.
  void clearToSky();
  /// Draws one camera view. `skyFresh`: nothing was drawn since clearToSky(), so a sky clear
  /// would change no pixel and is skipped.
  void draw(const CameraView& view, RenderScene& scene, RenderTrace* trace, bool skyFresh = false);
  /// Renderers the camera views skip (sorted by address; the list must outlive the draws).
  void setCanvasHosted(const std::vector<const MeshRenderer*>* sortedRenderers) { canvasHosted_ = sortedRenderers; }
  /// Draws the renderers of one canvas over the framebuffer, after clearing its depth.
  void drawCanvasMeshes(std::span<const MeshRenderer* const> renderers, RenderScene& scene, RenderTrace* trace);

  /// Threads that draw (the caller included); the default is the shared pool.
  void setThreadCount(int threads);
  raster::WorkerPool& pool() { return renderer_.pool(); }

  /// Meshes drawn since the last reset, and the rasteriser's counts.
  size_t meshesDrawn() const { return meshesDrawn_; }
  const raster::RenderStats& stats() const { return renderer_.stats(); }
  void resetStats();

 private:
  struct Item {
    const MeshRenderer* renderer;  // null for a trail
    const TrailRenderer* trail;    // null for a mesh
    const raster::Mesh* mesh;
    Mat4 model;
    float depth;        // view depth of the object's origin
    uint32_t sequence;  // collection order, which breaks depth ties
  };
  void collect(const CameraView& view, RenderScene& scene);
  void beginCollect(const CameraView& view);
  void consider(const MeshRenderer& r, const CameraView& view, RenderScene& scene);
  void considerTrail(const TrailRenderer& trail, const CameraView& view, double now);
  void drawCollected(RenderScene& scene, RenderTrace* trace);
  bool isCanvasHosted(const MeshRenderer& r) const;
  bool outsideView(const Vec3& center, float radius) const;
  void drawItem(const Item& item, RenderScene& scene, RenderTrace* trace);

  raster::Framebuffer& target_;
  raster::Renderer3D renderer_;
  raster::Painter2D skyPainter_;
  const raster::Texture* sky_ = nullptr;
  raster::RenderSettings settings_;
  const std::vector<const MeshRenderer*>* canvasHosted_ = nullptr;
  std::vector<Item> opaque_, blended_;
  std::vector<std::unique_ptr<raster::Mesh>> ribbons_;  // kept between frames for their buffers
  size_t ribbonsUsed_ = 0;
  RibbonView ribbonView_;
  Vec4 frustum_[6];  // planes of the view being drawn, inside where dot(plane, p) >= 0
  float frustumNormalLengths_[6] = {};  // of each plane's (x, y, z)
  float pixelsPerUnit_ = 0;  // screen size of one unit at view depth 1 (or at any depth, orthographic)
  bool orthographic_ = false;
  bool depthStale_ = true;  // a depth clear is owed before the next mesh
  size_t meshesDrawn_ = 0;
};

}  // namespace kiosa::render
