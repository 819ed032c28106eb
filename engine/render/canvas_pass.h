#pragma once
// The 2D pass of one canvas: its draw commands from the UI's draw list onto the framebuffer
// through Painter2D. The UI speaks screen pixels with y up and the framebuffer has y down, so
// positions flip here; texture coordinates run with the texture's rows in both. Sprites draw
// with the pixels of the image they were cut from. Axis-aligned solids
// and sprites take the painter's rectangle paths; everything else (rotated quads, nine-slices,
// fills) draws as the triangles the UI expands it to. Text runs draw through the same font
// chains the UI measured them with.

#include <vector>

#include "engine/raster/framebuffer.h"
#include "engine/raster/glyph_quad.h"
#include "engine/raster/image_geometry.h"
#include "engine/raster/painter2d.h"
#include "engine/render/render_trace.h"
#include "engine/ui/draw_list.h"

namespace kiosa::render {

class FontChains;
class TextureLibrary;

class CanvasPass {
 public:
  CanvasPass(raster::Framebuffer& target, TextureLibrary& textures, FontChains& fonts);

  void draw(const ui::DrawList& list, const ui::CanvasDraw& canvas, RenderTrace* trace);

  /// Commands drawn since the last reset.
  size_t commandsDrawn() const { return commandsDrawn_; }
  void resetStats() { commandsDrawn_ = 0; }

 private:
  void drawCommand(const ui::DrawList& list, const ui::DrawCommand& c);
  void drawImage(const ui::DrawCommand& c);
  void drawTriangles(const ui::DrawCommand& c, const raster::Texture* texture);
  void drawText(const ui::DrawList& list, const ui::DrawCommand& c);
  const raster::Texture* textureOf(const ui::DrawCommand& c);
  float height() const { return static_cast<float>(target_.height()); }

  raster::Framebuffer& target_;
  TextureLibrary& textures_;
  FontChains& fonts_;
  raster::Painter2D painter_;
  std::vector<ui::UiVertex> expanded_;
  std::vector<raster::Vertex2D> triangles_;
  std::vector<raster::GlyphQuad> glyphs_;
  size_t commandsDrawn_ = 0;
};

}  // namespace kiosa::render
