#pragma once
// The 2D pass of one canvas: its draw commands from the UI's draw list onto the framebuffer
// through Painter2D. The UI speaks screen pixels with y up and the framebuffer has y down, so
// positions flip here; texture coordinates run with the texture's rows in both. Sprites draw
// with the pixels of the image they were cut from. Axis-aligned solids
// and sprites take the painter's rectangle paths; everything else (rotated quads, nine-slices,
// fills) draws as the triangles the UI expands it to. Text runs draw through the same font
// chains the UI measured them with.
//
// Drawing runs in two steps: the commands are prepared once (textures looked up, shapes expanded,
// text laid out), then every band of rows replays them on the worker pool with its own painter
// clipped to the band, so each pixel sees the commands in list order whatever the thread count.

#include <vector>

#include "engine/raster/framebuffer.h"
#include "engine/raster/glyph_quad.h"
#include "engine/raster/image_geometry.h"
#include "engine/raster/painter2d.h"
#include "engine/raster/worker_pool.h"
#include "engine/render/render_trace.h"
#include "engine/ui/draw_list.h"

namespace kiosa::render {

class FontChains;
class TextureLibrary;

class CanvasPass {
 public:
  CanvasPass(raster::Framebuffer& target, TextureLibrary& textures, FontChains& fonts);

  void draw(const ui::DrawList& list, const ui::CanvasDraw& canvas, RenderTrace* trace);

  /// The pool the bands draw on; the default is the shared one.
  void setPool(raster::WorkerPool& pool) { pool_ = &pool; }

  /// Commands drawn since the last reset.
  size_t commandsDrawn() const { return commandsDrawn_; }
  void resetStats() { commandsDrawn_ = 0; }

 private:
  /// What a command draws with, worked out before the bands run.
  struct Prepared {
    const raster::Texture* texture = nullptr;
    bool rectangle = false;      // an upright solid or sprite: the painter's rectangle paths
    bool cells = false;          // a textured image the UI expands to upright quads (nine-slices,
                                 // straight fills): each quad through the image path
    Rect destination;            // rectangle: in pixels
    uint32_t first = 0, count = 0;  // otherwise: its cells in cells_, its vertices in triangles_,
                                    // or its glyphs in glyphs_
  };
  Prepared prepare(const ui::DrawList& list, const ui::DrawCommand& c);
  void prepareTriangles(const ui::DrawCommand& c, Prepared& p);
  /// Keeps the expanded triangles as upright textured quads when they all pair up into such.
  bool prepareCells(Prepared& p);
  void prepareText(const ui::DrawList& list, const ui::DrawCommand& c, Prepared& p);
  void drawBand(raster::Painter2D& painter, const ui::DrawCommand* commands) const;
  const raster::Texture* textureOf(const ui::DrawCommand& c);
  float height() const { return static_cast<float>(target_.height()); }

  raster::Framebuffer& target_;
  TextureLibrary& textures_;
  FontChains& fonts_;
  raster::WorkerPool* pool_;
  std::vector<raster::Painter2D> painters_;  // one per band
  std::vector<Prepared> prepared_;           // per command of the canvas being drawn
  std::vector<ui::UiVertex> expanded_;
  std::vector<raster::Vertex2D> triangles_;
  std::vector<raster::TexturedRect> cells_;
  std::vector<raster::GlyphQuad> glyphs_;
  size_t commandsDrawn_ = 0;
};

}  // namespace kiosa::render
