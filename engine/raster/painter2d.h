#pragma once
// The 2D pass: solid and textured quads, sliced and filled images and text glyphs drawn in call
// order onto a framebuffer, clipped by a scissor stack and faded by an alpha stack.
//
// Coordinates are pixels with the origin at the top-left of the framebuffer and y growing down;
// a Rect's (x, y) is its top-left corner. A pixel is drawn when its centre lies inside the shape
// (top-left rule on shared edges). Colours are straight (not premultiplied) alpha.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/raster/framebuffer.h"
#include "engine/raster/glyph_quad.h"
#include "engine/raster/image_geometry.h"
#include "engine/raster/texture.h"
#include "engine/raster/triangle.h"

namespace kiosa::raster {

struct DrawStyle {
  Color tint = Color::white();
  BlendMode blend = BlendMode::Alpha;
  Filter filter = Filter::Bilinear;
};

/// A texel's red and blue in the 32-bit lanes of one word, green and alpha in another: room for
/// bilinear sums (at most 255 * 256 * 256 + 2^15 a lane) without carries between lanes.
struct TexelLanes {
  uint64_t rb = 0, ga = 0;
};

/// The pixels whose centres lie inside `r`.
PixelRect pixelRectOf(const Rect& r);

class Painter2D {
 public:
  explicit Painter2D(Framebuffer& target);

  Framebuffer& target() { return target_; }
  /// Empties both stacks (scissor back to the whole target, alpha back to 1); a painter kept
  /// across frames calls this at the start of each one.
  void reset();
  /// The same, with the scissor starting at `bounds` within the target (a band of rows).
  void reset(const PixelRect& bounds);

  /// Clips later draws to `r` intersected with the current scissor, until the matching pop.
  void pushScissor(const Rect& r);
  void popScissor();
  PixelRect scissor() const { return scissors_.back(); }

  /// Multiplies the alpha of later draws by `alpha` (a canvas group), until the matching pop.
  void pushAlpha(float alpha);
  void popAlpha();
  float alpha() const { return alphas_.back(); }

  void fillRect(const Rect& r, Color color, BlendMode blend = BlendMode::Alpha);
  /// Draws the `uv` part of `texture` stretched over `destination`.
  void drawImage(const Texture& texture, const Rect& destination, const Rect& uv, const DrawStyle& style = {});
  /// A quad given by its corners in order around it (a rotated or skewed image); no texture means solid.
  void drawQuad(const Texture* texture, const std::array<Vertex2D, 4>& corners, const DrawStyle& style = {});
  /// Triangles, three vertices each; no texture means solid tint.
  void drawTriangles(const Texture* texture, std::span<const Vertex2D> vertices, const DrawStyle& style = {});
  /// A nine-sliced image; see slicePatches().
  void drawSliced(const Texture& texture, const Rect& destination, const Rect& uv, const SliceBorder& border,
                  const DrawStyle& style = {}, float borderScale = 1, bool fillCenter = true);
  /// The filled part of an image; see fillPolygon().
  void drawFilled(const Texture& texture, const Rect& destination, const Rect& uv, const FillSpec& fill,
                  const DrawStyle& style = {});
  /// Text glyphs, each a pixel-aligned copy of its atlas region tinted by `color`.
  void drawGlyphs(std::span<const GlyphQuad> glyphs, Color color, BlendMode blend = BlendMode::Alpha);

 private:
  Rgba8 effectiveTint(Color tint) const;
  void drawTriangle(const Texture* texture, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, Rgba8 tint,
                    const DrawStyle& style);
  void drawFan(const Texture* texture, std::span<const Vertex2D> fan, const DrawStyle& style);

  Framebuffer& target_;
  std::vector<PixelRect> scissors_;
  std::vector<float> alphas_;
  /// drawImage's per-column sampling: the two texels (from the first one used) and the second's
  /// weight in 1/256; and one destination row's texels mixed between their two texel rows.
  struct Column {
    int first, second;
    uint32_t weight;
  };
  std::vector<Column> columns_;  // kept between draws, as is rowTexels_
  std::vector<TexelLanes> rowTexels_;
};

}  // namespace kiosa::raster
