/*
 * Draws 2D shapes in software: each draw fades its colour by the top of the alpha stack, clips to
 * the top of the scissor stack and blends the covered pixels into the framebuffer. Upright images
 * are sampled by column and row in drawImage, while quads, fans and triangle lists go through
 * drawTriangle. Sliced images become a series of drawImage calls, and filled ones a single such
 * call or a fan. Resetting gives both stacks a base entry that the pops refuse to remove, so there
 * is a top to read. The scratch vectors belong to the painter, so simultaneous draws need separate
 * painters.
 */
#include "engine/raster/painter2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace kiosa::raster {

namespace {

// Red and green go in the low lanes, blue and alpha in the high ones, so one multiplication scales
// two components.
TexelLanes lanes32(Rgba8 c) { return {uint64_t(c.r) | uint64_t(c.b) << 32, uint64_t(c.g) | uint64_t(c.a) << 32}; }

/// Writes a row of texels over `out`: texel(k) is asked for once for each k, in order.
template <BlendMode Mode, bool PlainTint, class Texel>
void writeTexels(Rgba8* out, int count, Rgba8 tint, Texel&& texel) {
  for (int k = 0; k < count; ++k) {
    const Rgba8 t = texel(k);
    // Mode and PlainTint are compile-time constants here, so neither choice has to be made again
    // for each pixel.
    blendPixel(out[k], PlainTint ? t : modulate(t, tint), Mode);
  }
}

template <class Texel>
void writeRow(Rgba8* out, int count, Rgba8 tint, BlendMode blend, Texel&& texel) {
  // Modulating by opaque white gives back the same texel, since 255 * t / 255 is t, so that step
  // can be left out.
  const bool plain = tint == Rgba8{255, 255, 255, 255};
  switch (blend) {
    case BlendMode::Opaque:
      return plain ? writeTexels<BlendMode::Opaque, true>(out, count, tint, texel)
                   : writeTexels<BlendMode::Opaque, false>(out, count, tint, texel);
    case BlendMode::Alpha:
      return plain ? writeTexels<BlendMode::Alpha, true>(out, count, tint, texel)
                   : writeTexels<BlendMode::Alpha, false>(out, count, tint, texel);
    case BlendMode::Additive:
      return plain ? writeTexels<BlendMode::Additive, true>(out, count, tint, texel)
                   : writeTexels<BlendMode::Additive, false>(out, count, tint, texel);
  }
}

}  // namespace

// Pixel i has its centre at i + 0.5, so the first one at or after an edge is ceil(edge - 0.5): an
// edge at 2.5 gives 2 and one at 2.6 gives 3. The far edges are exclusive and use the same rule,
// so rectangles sharing an edge neither overlap nor leave a gap.
PixelRect pixelRectOf(const Rect& r) {
  auto edge = [](float v) {
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (!(v == v)) v = 0;  // NaN
    v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
    return static_cast<int>(std::ceil(v - 0.5f));
  };
  return {edge(r.x), edge(r.y), edge(r.xMax()), edge(r.yMax())};
}

Painter2D::Painter2D(Framebuffer& target) : target_(target) { reset(); }

void Painter2D::reset() { reset({0, 0, target_.width(), target_.height()}); }

void Painter2D::reset(const PixelRect& bounds) {
  // Later scissors are intersected with this base, so keeping it within the target bounds the
  // draws that clip to the top entry.
  scissors_.assign(1, bounds.intersect({0, 0, target_.width(), target_.height()}));
  alphas_.assign(1, 1.0f);
}

void Painter2D::pushScissor(const Rect& r) { scissors_.push_back(scissors_.back().intersect(pixelRectOf(r))); }

void Painter2D::popScissor() {
  if (scissors_.size() > 1) scissors_.pop_back();
  else Log::error("Painter2D: popScissor without a matching pushScissor");
}

// Stores the running product: 0.5 inside 0.5 puts 0.25 on top, and a pop brings back the earlier
// value without dividing.
void Painter2D::pushAlpha(float alpha) { alphas_.push_back(alphas_.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void Painter2D::popAlpha() {
  if (alphas_.size() > 1) alphas_.pop_back();
  else Log::error("Painter2D: popAlpha without a matching pushAlpha");
}

// Rounding to a byte turns an alpha below about 0.002 into 0, which the callers use to return
// early.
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
  const auto draw = [&]<Filter F>() {
    const Texture& t = *texture;
    // Each Vec2 holds one texture coordinate for corners a and b, not a point; corner c's values
    // are kept apart.
    const Vec2 ua{a.uv.x, b.uv.x}, va{a.uv.y, b.uv.y};
    const float uc = c.uv.x, vc = c.uv.y;
    triangle.forEachSpan(scissors_.back(), [&](const FixedTriangle::Span& s) {
      // The edge values advance by whole-number steps, so no rounding error builds up along the
      // span. The lambda changes them on each call and ignores its argument, so it relies on
      // writeTexels asking once per pixel, from left to right.
      int64_t e0 = s.e[0], e1 = s.e[1], e2 = s.e[2];
      const auto texel = [&](int) {
        const float w0 = s.weight(e0), w1 = s.weight(e1), w2 = s.weight(e2);
        e0 += s.step[0];
        e1 += s.step[1];
        e2 += s.step[2];
        const float u = ua.x * w0 + ua.y * w1 + uc * w2;
        const float v = va.x * w0 + va.y * w1 + vc * w2;
        return t.sample(Texture::axis(u, t.width(), F), Texture::axis(v, t.height(), F));
      };
      Rgba8* const out = &fb.at(s.x0, s.y);
      writeRow(out, s.x1 - s.x0, tint, style.blend, texel);
    });
  };
  if (style.filter == Filter::Point) draw.template operator()<Filter::Point>();
  else draw.template operator()<Filter::Bilinear>();
}

void Painter2D::drawFan(const Texture* texture, std::span<const Vertex2D> fan, const DrawStyle& style) {
  const Rgba8 tint = effectiveTint(style.tint);
  // A source with zero alpha leaves the pixel alone in the Alpha and Additive modes, but Opaque
  // still has to store it.
  if (tint.a == 0 && style.blend != BlendMode::Opaque) return;
  // The triangles share vertex 0: five vertices give (0,1,2), (0,2,3) and (0,3,4), and fewer than
  // three give none.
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
  // coordinates are linear in x and y separately: each column and row is worked out once. The
  // bilinear weights separate too: each destination row first mixes the two texel rows it
  // falls between over the texel columns it uses, then each pixel mixes two neighbours of that
  // row, integer sums equal to Texture::sample's.
  if (texture.empty() || !(d.width > 0) || !(d.height > 0)) return;
  const PixelRect area = scissors_.back().intersect(pixelRectOf(d));
  if (area.empty()) return;  // most draws outside a band of rows end here
  const Rgba8 tint = effectiveTint(style.tint);
  if (tint.a == 0 && style.blend != BlendMode::Opaque) return;
  // Texture coordinate change per destination pixel; an image 200 pixels wide showing a `uv` width
  // of 1 moves 0.005 a column.
  const float du = uv.width / d.width, dv = uv.height / d.height;
  const int width = texture.width(), height = texture.height();
  const size_t n = static_cast<size_t>(area.x1 - area.x0);
  columns_.resize(n);
  // Bounds of the texel columns in use, started inside out so that the first column sets them.
  int first = width, last = 0;
  bool unscaled = true;  // pixel i shows texel i of a run, unmixed
  for (size_t i = 0; i < n; ++i) {
    const Texture::SampleAxis a = texture.axisU(uv.x + (static_cast<float>(area.x0 + int(i)) + 0.5f - d.x) * du, style.filter);
    // At the right edge the second neighbour would fall outside the texture, so the clamp pairs
    // the last texel with itself.
    const int x0 = std::clamp(a.index, 0, width - 1), x1 = std::clamp(a.index + 1, 0, width - 1);
    columns_[i] = {x0, x1, a.weight};
    // Entry 0 is filled just above before it is compared, so the first column only tests its
    // weight. Later ones must follow it texel by texel.
    unscaled = unscaled && a.weight == 0 && x0 == columns_[0].first + int(i);
    first = std::min(first, x0);
    last = std::max(last, x1);
  }
  // Indices become relative to the first texel column used, matching `top`, `bottom` and
  // rowTexels_. Columns 40 to 47 become 0 to 7 and need only 8 mixed texels.
  for (Column& c : columns_) {
    c.first -= first;
    c.second -= first;
  }
  rowTexels_.resize(static_cast<size_t>(last - first + 1));
  const Rgba8* const texels = texture.pixels().data();
  const bool copies = unscaled && tint == Rgba8{255, 255, 255, 255} && style.blend == BlendMode::Opaque;
  for (int y = area.y0; y < area.y1; ++y) {
    const Texture::SampleAxis row = texture.axisV(uv.y + (static_cast<float>(y) + 0.5f - d.y) * dv, style.filter);
    const Rgba8* const top = texels + static_cast<size_t>(std::clamp(row.index, 0, height - 1)) * size_t(width) + first;
    const Rgba8* const bottom = texels + static_cast<size_t>(std::clamp(row.index + 1, 0, height - 1)) * size_t(width) + first;
    Rgba8* const out = &target_.at(area.x0, y);
    // A zero weight means the lower row adds nothing. In an unscaled run the first column has the
    // smallest index, so top[k] is exactly the texel for pixel k.
    if (unscaled && row.weight == 0) {  // the texels as they are: a copy, or each written once
      if (copies) std::copy(top, top + n, out);
      else writeRow(out, int(n), tint, style.blend, [top](int k) { return top[k]; });
      continue;
    }
    // The two weights add up to 256, so a mixed lane is at most 255 * 256 and keeps its fraction
    // for the horizontal step.
    const uint64_t wy = row.weight, wy0 = 256 - wy;
    for (size_t i = 0; i < rowTexels_.size(); ++i) {
      const TexelLanes a = lanes32(top[i]), b = lanes32(bottom[i]);
      rowTexels_[i] = {a.rb * wy0 + b.rb * wy, a.ga * wy0 + b.ga * wy};
    }
    const Column* const columns = columns_.data();
    const TexelLanes* const mixed = rowTexels_.data();
    const auto texel = [columns, mixed](int k) {
      const Column& c = columns[k];
      const uint64_t wx = c.weight, wx0 = 256 - wx;
      // Half of 65536 in each lane, so the shift by 16 rounds to nearest. Mixing 0 and 255 equally
      // across columns gives 65280 * 128 + 32768 = 8388608, which shifts down to 128.
      constexpr uint64_t kHalf = 0x0000800000008000ull;
      const TexelLanes& a = mixed[c.first];
      const TexelLanes& b = mixed[c.second];
      const uint64_t rb = a.rb * wx0 + b.rb * wx + kHalf, ga = a.ga * wx0 + b.ga * wx + kHalf;
      return Rgba8{uint8_t(rb >> 16), uint8_t(ga >> 16), uint8_t(rb >> 48), uint8_t(ga >> 48)};
    };
    writeRow(out, int(n), tint, style.blend, texel);
  }
}

void Painter2D::drawQuad(const Texture* texture, const std::array<Vertex2D, 4>& corners, const DrawStyle& style) {
  drawFan(texture, corners, style);
}

void Painter2D::drawTriangles(const Texture* texture, std::span<const Vertex2D> vertices, const DrawStyle& style) {
  const Rgba8 tint = effectiveTint(style.tint);
  if (tint.a == 0 && style.blend != BlendMode::Opaque) return;
  // One or two vertices left over at the end are ignored: 7 vertices draw 2 triangles.
  for (size_t i = 0; i + 2 < vertices.size(); i += 3)
    drawTriangle(texture, vertices[i], vertices[i + 1], vertices[i + 2], tint, style);
}

void Painter2D::drawSliced(const Texture& texture, const Rect& destination, const Rect& uv, const SliceBorder& border,
                           const DrawStyle& style, float borderScale, bool fillCenter) {
  const SlicedPatches sliced =
      slicePatches(destination, uv, {float(texture.width()), float(texture.height())}, border, borderScale, fillCenter);
  // Each patch is clipped and rounded on its own; patches with the same edge value meet exactly,
  // because pixelRectOf rounds it alike for both.
  for (size_t i = 0; i < sliced.count; ++i) drawImage(texture, sliced.patches[i].destination, sliced.patches[i].uv, style);
}

void Painter2D::drawFilled(const Texture& texture, const Rect& destination, const Rect& uv, const FillSpec& fill,
                           const DrawStyle& style) {
  if (fill.method != FillMethod::Radial360 || fill.amount >= 1) {
    const FanPolygon part = fillPolygon(destination, uv, fill);
    // Vertices 0 and 2 are taken as opposite corners of an upright rectangle, which drawImage can
    // handle. Any other count draws nothing.
    if (part.count == 4) {
      const Vertex2D& tl = part.vertices[0];
      const Vertex2D& br = part.vertices[2];
      drawImage(texture, {tl.position.x, tl.position.y, br.position.x - tl.position.x, br.position.y - tl.position.y},
                {tl.uv.x, tl.uv.y, br.uv.x - tl.uv.x, br.uv.y - tl.uv.y}, style);
    }
    return;
  }
  // A partial radial fill need not be a rectangle, so it is drawn as triangles around the
  // polygon's first vertex.
  const FanPolygon polygon = fillPolygon(destination, uv, fill);
  drawFan(&texture, std::span(polygon.vertices.data(), polygon.count), style);
}

void Painter2D::drawGlyphs(std::span<const GlyphQuad> glyphs, Color color, BlendMode blend) {
  const Rgba8 tint = effectiveTint(color);
  if (tint.a == 0) return;
  const PixelRect clip = scissors_.back();
  for (const GlyphQuad& g : glyphs) {
    if (!g.atlas || g.atlas->empty()) continue;
    const Texture& atlas = *g.atlas;
    const PixelRect area = clip.intersect({g.x, g.y, g.x + g.width, g.y + g.height});
    // Taken from the unclipped corner, so clipping does not shift the glyph: with x = 100 and
    // sourceX = 30 the offset is -70, and pixel 105 reads atlas column 35.
    const int offsetX = g.sourceX - g.x, offsetY = g.sourceY - g.y;
    const auto glyphPixel = [&](Rgba8& out, Rgba8 coverage) {
      // Skipping empty coverage keeps the Opaque mode from overwriting the background around the
      // letter shape.
      if (coverage.a != 0) blendPixel(out, modulate(coverage, tint), blend);
    };
    // Decided once per glyph: only when the whole clipped area maps inside the atlas may its rows
    // be read through a bare pointer.
    const bool inAtlas = area.x0 + offsetX >= 0 && area.y0 + offsetY >= 0 && area.x1 + offsetX <= atlas.width() &&
                         area.y1 + offsetY <= atlas.height();
    for (int y = area.y0; y < area.y1; ++y) {
      Rgba8* const out = &target_.at(area.x0, y);
      const int n = area.x1 - area.x0;
      if (inAtlas) {  // a row of the atlas read in place
        const Rgba8* const source = atlas.pixels().data() + size_t(y + offsetY) * size_t(atlas.width()) + size_t(area.x0 + offsetX);
        for (int k = 0; k < n; ++k) glyphPixel(out[k], source[k]);
      } else {
        for (int k = 0; k < n; ++k) glyphPixel(out[k], atlas.clampedAt(area.x0 + k + offsetX, y + offsetY));
      }
    }
  }
}

}  // namespace kiosa::raster
