#include "engine/raster/painter2d.h"

#include <cmath>

#include "engine/core/log.h"

namespace kiosa::raster {

PixelRect pixelRectOf(const Rect& r) {
  auto edge = [](float v) {
    if (!(v == v)) v = 0;  // NaN
    v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
    return static_cast<int>(std::ceil(v - 0.5f));
  };
  return {edge(r.x), edge(r.y), edge(r.xMax()), edge(r.yMax())};
}

Painter2D::Painter2D(Framebuffer& target) : target_(target) { reset(); }

void Painter2D::reset() { reset({0, 0, target_.width(), target_.height()}); }

void Painter2D::reset(const PixelRect& bounds) {
  scissors_.assign(1, bounds.intersect({0, 0, target_.width(), target_.height()}));
  alphas_.assign(1, 1.0f);
}

void Painter2D::pushScissor(const Rect& r) { scissors_.push_back(scissors_.back().intersect(pixelRectOf(r))); }

void Painter2D::popScissor() {
  if (scissors_.size() > 1) scissors_.pop_back();
  else Log::error("Painter2D: popScissor without a matching pushScissor");
}

void Painter2D::pushAlpha(float alpha) { alphas_.push_back(alphas_.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void Painter2D::popAlpha() {
  if (alphas_.size() > 1) alphas_.pop_back();
  else Log::error("Painter2D: popAlpha without a matching pushAlpha");
}

Rgba8 Painter2D::effectiveTint(Color tint) const {
  tint.a *= alphas_.back();
  return toRgba8(tint);
}

void Painter2D::drawTriangle(const Texture* texture, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                             Rgba8 tint, const DrawStyle& style) {
  const FixedTriangle triangle(a.position, b.position, c.position);
  Framebuffer& fb = target_;
  if (!texture || texture->empty()) {
    triangle.rasterize(scissors_.back(),
                       [&](int x, int y, float, float, float) { blendPixel(fb.at(x, y), tint, style.blend); });
    return;
  }
  const bool plainTint = tint == Rgba8{255, 255, 255, 255};
  triangle.rasterize(scissors_.back(), [&](int x, int y, float w0, float w1, float w2) {
    const float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2;
    const float v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
    const Rgba8 texel = texture->sample(u, v, style.filter);
    blendPixel(fb.at(x, y), plainTint ? texel : modulate(texel, tint), style.blend);
  });
}

void Painter2D::drawFan(const Texture* texture, std::span<const Vertex2D> fan, const DrawStyle& style) {
  const Rgba8 tint = effectiveTint(style.tint);
  if (tint.a == 0 && style.blend != BlendMode::Opaque) return;
  for (size_t i = 2; i < fan.size(); ++i) drawTriangle(texture, fan[0], fan[i - 1], fan[i], tint, style);
}

void Painter2D::fillRect(const Rect& r, Color color, BlendMode blend) {
  const Rgba8 tint = effectiveTint(color);
  if (tint.a == 0 && blend != BlendMode::Opaque) return;
  const PixelRect area = scissors_.back().intersect(pixelRectOf(r));
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) blendPixel(target_.at(x, y), tint, blend);
}

void Painter2D::drawImage(const Texture& texture, const Rect& d, const Rect& uv, const DrawStyle& style) {
  // Axis-aligned, so the covered pixels are those whose centres lie inside `d`, and texture
  // coordinates are linear in x and y separately: each column and row is worked out once.
  const Rgba8 tint = effectiveTint(style.tint);
  if ((tint.a == 0 && style.blend != BlendMode::Opaque) || texture.empty() || !(d.width > 0) || !(d.height > 0)) return;
  const PixelRect area = scissors_.back().intersect(pixelRectOf(d));
  if (area.empty()) return;
  const bool plainTint = tint == Rgba8{255, 255, 255, 255};
  const float du = uv.width / d.width, dv = uv.height / d.height;
  columns_.resize(static_cast<size_t>(area.x1 - area.x0));
  for (int x = area.x0; x < area.x1; ++x)
    columns_[static_cast<size_t>(x - area.x0)] = texture.axisU(uv.x + (static_cast<float>(x) + 0.5f - d.x) * du, style.filter);
  for (int y = area.y0; y < area.y1; ++y) {
    const Texture::SampleAxis row = texture.axisV(uv.y + (static_cast<float>(y) + 0.5f - d.y) * dv, style.filter);
    Rgba8* out = &target_.at(area.x0, y);
    for (const Texture::SampleAxis& column : columns_) {
      const Rgba8 texel = texture.sample(column, row);
      const Rgba8 source = plainTint ? texel : modulate(texel, tint);
      if (style.blend == BlendMode::Opaque || (style.blend == BlendMode::Alpha && source.a == 255)) *out = source;
      else blendPixel(*out, source, style.blend);
      ++out;
    }
  }
}

void Painter2D::drawQuad(const Texture* texture, const std::array<Vertex2D, 4>& corners, const DrawStyle& style) {
  drawFan(texture, corners, style);
}

void Painter2D::drawTriangles(const Texture* texture, std::span<const Vertex2D> vertices, const DrawStyle& style) {
  const Rgba8 tint = effectiveTint(style.tint);
  if (tint.a == 0 && style.blend != BlendMode::Opaque) return;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3)
    drawTriangle(texture, vertices[i], vertices[i + 1], vertices[i + 2], tint, style);
}

void Painter2D::drawSliced(const Texture& texture, const Rect& destination, const Rect& uv, const SliceBorder& border,
                           const DrawStyle& style, float borderScale, bool fillCenter) {
  const SlicedPatches sliced =
      slicePatches(destination, uv, {float(texture.width()), float(texture.height())}, border, borderScale, fillCenter);
  for (size_t i = 0; i < sliced.count; ++i) drawImage(texture, sliced.patches[i].destination, sliced.patches[i].uv, style);
}

void Painter2D::drawFilled(const Texture& texture, const Rect& destination, const Rect& uv, const FillSpec& fill,
                           const DrawStyle& style) {
  if (fill.method != FillMethod::Radial360 || fill.amount >= 1) {
    const FanPolygon part = fillPolygon(destination, uv, fill);
    if (part.count == 4) {
      const Vertex2D& tl = part.vertices[0];
      const Vertex2D& br = part.vertices[2];
      drawImage(texture, {tl.position.x, tl.position.y, br.position.x - tl.position.x, br.position.y - tl.position.y},
                {tl.uv.x, tl.uv.y, br.uv.x - tl.uv.x, br.uv.y - tl.uv.y}, style);
    }
    return;
  }
  const FanPolygon polygon = fillPolygon(destination, uv, fill);
  drawFan(&texture, std::span(polygon.vertices.data(), polygon.count), style);
}

void Painter2D::drawGlyphs(std::span<const GlyphQuad> glyphs, Color color, BlendMode blend) {
  const Rgba8 tint = effectiveTint(color);
  if (tint.a == 0) return;
  const PixelRect clip = scissors_.back();
  for (const GlyphQuad& g : glyphs) {
    if (!g.atlas) continue;
    const PixelRect area = clip.intersect({g.x, g.y, g.x + g.width, g.y + g.height});
    for (int y = area.y0; y < area.y1; ++y)
      for (int x = area.x0; x < area.x1; ++x) {
        const Rgba8 coverage = g.atlas->clampedAt(g.sourceX + (x - g.x), g.sourceY + (y - g.y));
        if (coverage.a == 0) continue;
        blendPixel(target_.at(x, y), modulate(coverage, tint), blend);
      }
  }
}

}  // namespace kiosa::raster
