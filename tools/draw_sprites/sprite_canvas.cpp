/*
 * Rasterises shapes that are plain functions answering whether a point is inside, which lets them
 * be combined freely before painting. paint() samples a shape over every pixel, asks the shade for
 * one colour at the pixel's centre and blends it into a premultiplied buffer. pixels() turns that
 * buffer into straight-alpha bytes at the end, so rounding happens once.
 */
#include "tools/draw_sprites/sprite_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sprites {
namespace {

constexpr int kSamples = 4;

uint8_t channel(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

Colour mix(const Colour& from, const Colour& to, double t) {
  // Clamping here also makes vertical() hold its end colours above y0 and below y1.
  t = std::clamp(t, 0.0, 1.0);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Inside disk(Point c, double radius) {
  return [c, radius](double x, double y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= radius * radius; };
}

Inside ellipse(Point c, double rx, double ry) {
  return [c, rx, ry](double x, double y) {
    const double dx = (x - c.x) / rx, dy = (y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Inside polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](double x, double y) {
    // The cross product's sign tells on which side of an edge the point lies. Inside a convex
    // shape the signs agree, whichever the winding; a zero, on an edge, counts as inside. An empty
    // list would contain every point.
    bool positive = false, negative = false;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      positive |= cross > 0;
      negative |= cross < 0;
    }
    return !(positive && negative);
  };
}

Inside both(Inside a, Inside b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Inside without(Inside a, Inside b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shade flat(Colour c) {
  return [c](double, double) { return c; };
}

Shade vertical(Colour top, Colour bottom, double y0, double y1) {
  // y0 and y1 must differ, since their distance is the divisor.
  return [top, bottom, y0, y1](double, double y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), Colour{0, 0, 0, 0}) {}

void SpriteCanvas::paint(const Inside& inside, const Shade& shade) {
  for (int py = 0; py < height_; ++py)
    for (int px = 0; px < width_; ++px) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          covered += inside(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples) ? 1 : 0;
      if (covered == 0) continue;
      const Colour c = shade(px + 0.5, py + 0.5);
      // Coverage scales the opacity: a shade with alpha 0.5 covering 8 of 16 samples gives 0.25.
      const double alpha = c.a * covered / (kSamples * kSamples);
      Colour& d = pixels_[static_cast<size_t>(py * width_ + px)];
      // The source is multiplied by alpha here and the stored colour already is, so both add up
      // directly.
      d = {c.r * alpha + d.r * (1 - alpha), c.g * alpha + d.g * (1 - alpha), c.b * alpha + d.b * (1 - alpha),
           alpha + d.a * (1 - alpha)};
    }
}

std::vector<kiosa::raster::Rgba8> SpriteCanvas::pixels() const {
  std::vector<kiosa::raster::Rgba8> out;
  out.reserve(pixels_.size());
  for (const Colour& p : pixels_) {
    const double a = p.a;
    // Divides the alpha back out; untouched pixels have alpha 0 and are given a default value
    // instead of a division by zero.
    out.push_back(a > 0 ? kiosa::raster::Rgba8{channel(p.r / a), channel(p.g / a), channel(p.b / a), channel(a)}
                        : kiosa::raster::Rgba8{});
  }
  return out;
}

Inside roundedRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Finds the nearest point of the rectangle shrunk by r, so only corners are cut. r must not
    // exceed half the shorter side, or the clamp bounds cross.
    const double cx = std::clamp(x, x0 + r, x1 - r);
    const double cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Inside rect(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Inside any(std::vector<Inside> parts) {
  return [parts = std::move(parts)](double x, double y) {
    for (const Inside& p : parts)
      if (p(x, y)) return true;
    return false;
  };
}

}  // namespace sprites
