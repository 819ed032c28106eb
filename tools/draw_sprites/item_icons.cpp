/*
 * Draws square item icons that scale with the requested size. Coordinates are written on a small
 * design grid and multiplied by s, so every length, including gradient ends, has to carry that
 * factor. An icon is built from a dark or plain base with brighter shapes over it. Corner lists
 * come from one polygon helper, which also feeds the star painter.
 */
#include "tools/draw_sprites/item_icons.h"

#include <cmath>
#include <vector>

namespace sprites {
namespace {

constexpr double kPi = 3.14159265358979323846;

/// A regular polygon of `n` corners around `c`, the first at angle `start` (radians, y down).
std::vector<Point> regular(Point c, double radius, int n, double start) {
  std::vector<Point> corners;
  for (int i = 0; i < n; ++i) {
    // With y down, growing angles run clockwise on screen, so a start of -kPi / 2 puts the first
    // corner at the top.
    const double a = start + 2 * kPi * i / n;
    corners.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return corners;
}

/// A five-pointed star as its centre pentagon and five convex points.
void paintStar(SpriteCanvas& c, Point centre, double outer, const Shade& shade) {
  const double inner = outer * 0.42;
  const std::vector<Point> tips = regular(centre, outer, 5, -kPi / 2);
  // Notches are turned half a step, 36 degrees, so notch i lies between tips i and i + 1.
  const std::vector<Point> notches = regular(centre, inner, 5, -kPi / 2 + kPi / 5);
  c.paint(polygon(notches), shade);
  // Adding 4 modulo 5 means the previous notch without a negative index: tip 0 uses notches 4 and
  // 0.
  for (int i = 0; i < 5; ++i) c.paint(polygon({notches[(i + 4) % 5], tips[i], notches[i]}), shade);
}

constexpr Colour kBrassDark{0.55, 0.36, 0.08};
constexpr Colour kBrassTop{1.00, 0.85, 0.40};
constexpr Colour kBrassBottom{0.85, 0.58, 0.12};

}  // namespace

SpriteCanvas key(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  const auto p = [s](double x, double y) { return Point{x * s, y * s}; };
  // One gradient over the whole key keeps its separate parts shaded as a single piece of metal.
  const Shade brass = vertical(kBrassTop, kBrassBottom, 8 * s, 56 * s);
  // Outline first, then the brass over it.
  c.paint(disk(p(20, 22), 15 * s), flat(kBrassDark));
  c.paint(polygon({p(27, 27), p(33, 21), p(59, 47), p(53, 53)}), flat(kBrassDark));
  c.paint(polygon({p(40, 40), p(46, 34), p(52, 40), p(46, 46)}), flat(kBrassDark));
  c.paint(polygon({p(48, 48), p(54, 42), p(60, 48), p(54, 54)}), flat(kBrassDark));
  // The dark disk beneath is solid, so the hole of radius 5.5 shows dark brass rather than the
  // background.
  c.paint(without(disk(p(20, 22), 12.5 * s), disk(p(20, 22), 5.5 * s)), brass);
  c.paint(polygon({p(29, 27), p(33, 23), p(57, 47), p(53, 51)}), brass);
  c.paint(polygon({p(41, 40), p(46, 35.5), p(50.5, 40), p(46, 44.5)}), brass);
  c.paint(polygon({p(49, 48), p(54, 43.5), p(58.5, 48), p(54, 52.5)}), brass);
  c.paint(ellipse(p(15, 15), 4 * s, 2.2 * s), flat(Colour{1, 1, 1, 0.6}));
  return c;
}

SpriteCanvas gem(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  const Point centre{32 * s, 32 * s};
  // Starting at an eighth of pi gives the octagon a flat top and bottom instead of a corner there.
  c.paint(polygon(regular(centre, 29 * s, 8, kPi / 8)), flat(Colour{0.45, 0.04, 0.10}));
  c.paint(polygon(regular(centre, 25 * s, 8, kPi / 8)), vertical(Colour{0.98, 0.30, 0.38}, Colour{0.72, 0.06, 0.16}, 8 * s, 56 * s));
  c.paint(polygon(regular(centre, 13 * s, 8, kPi / 8)), flat(Colour{1.0, 0.55, 0.60}));
  c.paint(ellipse({24 * s, 20 * s}, 5 * s, 2.5 * s), flat(Colour{1, 1, 1, 0.7}));
  return c;
}

SpriteCanvas noAds(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  const auto p = [s](double x, double y) { return Point{x * s, y * s}; };
  const Colour ink{0.20, 0.24, 0.34};
  // "A": two legs and a bar; "D": a bar and a half ring.
  c.paint(polygon({p(14, 44), p(20, 20), p(24, 20), p(19, 44)}), flat(ink));
  c.paint(polygon({p(20, 20), p(24, 20), p(30, 44), p(25, 44)}), flat(ink));
  c.paint(polygon({p(17, 35), p(27, 35), p(28, 39), p(16, 39)}), flat(ink));
  c.paint(polygon({p(34, 20), p(38, 20), p(38, 44), p(34, 44)}), flat(ink));
  // The cut keeps the ring's right half. Its predicate receives scaled coordinates, hence 38 * s,
  // which is also the bar's right edge; both parts span 20 to 44 in height, so they meet as a "D".
  c.paint(both(without(disk(p(38, 32), 12 * s), disk(p(38, 32), 8 * s)), [s](double x, double) { return x >= 38 * s; }),
          flat(ink));
  const Colour red{0.88, 0.14, 0.14};
  c.paint(without(disk(p(32, 32), 29 * s), disk(p(32, 32), 24 * s)), flat(red));
  // The bar's corners lie about 25.6 units from the centre, within the ring's band of 24 to 29, so
  // bar and ring join.
  c.paint(both(disk(p(32, 32), 26 * s), polygon({p(12, 16), p(16, 12), p(52, 48), p(48, 52)})), flat(red));
  return c;
}

SpriteCanvas star(int size) {
  SpriteCanvas c(size);
  // This icon uses a 32-unit grid, not 64, so numbers cannot be copied over from the others
  // unscaled.
  const double s = size / 32.0;
  // A star reaches further up than down, so its centre sits one unit low: it spans about 1.5 to
  // 29.5.
  const Point centre{16 * s, 17 * s};
  paintStar(c, centre, 15.5 * s, flat(Colour{0.55, 0.35, 0.02}));
  paintStar(c, centre, 12.5 * s, vertical(Colour{1.0, 0.93, 0.45}, Colour{0.98, 0.66, 0.08}, 4 * s, 28 * s));
  return c;
}

}  // namespace sprites
