#pragma once
// A small RGBA canvas for drawing icons: shapes given as inside-tests in pixel units
// (x right, y down), each pixel covered by a 4 x 4 grid of samples, painted over what is there.

#include <functional>
#include <vector>

#include "engine/raster/pixel.h"

namespace sprites {

/// A straight-alpha colour with components in 0..1.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

/// Linear mix of two colours, t in 0..1.
Colour mix(const Colour& from, const Colour& to, double t);

struct Point {
  double x, y;
};

using Inside = std::function<bool(double x, double y)>;
using Shade = std::function<Colour(double x, double y)>;

Inside disk(Point centre, double radius);
Inside ellipse(Point centre, double rx, double ry);
/// A convex polygon, its corners in either winding.
Inside polygon(std::vector<Point> corners);
Inside both(Inside a, Inside b);
/// A rectangle with corners rounded by r.
Inside roundedRect(double x0, double y0, double x1, double y1, double r);
Inside rect(double x0, double y0, double x1, double y1);
/// Inside any of the parts.
Inside any(std::vector<Inside> parts);
Inside without(Inside a, Inside b);
Shade flat(Colour c);
/// From `top` at y0 to `bottom` at y1.
Shade vertical(Colour top, Colour bottom, double y0, double y1);

class SpriteCanvas {
 public:
  explicit SpriteCanvas(int size) : SpriteCanvas(size, size) {}
  SpriteCanvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  /// Paints the shape over the canvas, weighted by how much of each pixel it covers.
  void paint(const Inside& inside, const Shade& shade);
  /// The pixels, rows top to bottom.
  std::vector<kiosa::raster::Rgba8> pixels() const;

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;  // premultiplied
};

}  // namespace sprites
