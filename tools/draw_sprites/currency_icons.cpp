#include "tools/draw_sprites/currency_icons.h"

namespace sprites {
namespace {

constexpr Colour kRim{0.62, 0.40, 0.05};
constexpr Colour kFaceTop{1.00, 0.86, 0.36};
constexpr Colour kFaceBottom{0.93, 0.62, 0.07};
constexpr Colour kRing{0.80, 0.52, 0.06};
constexpr Colour kMark{1.00, 0.93, 0.60};
constexpr Colour kGlint{1.0, 1.0, 1.0, 0.55};

constexpr Colour kEdge{0.07, 0.33, 0.60};
constexpr Colour kLight{0.72, 0.95, 1.00};
constexpr Colour kMid{0.30, 0.78, 0.96};
constexpr Colour kDark{0.12, 0.52, 0.84};

}  // namespace

SpriteCanvas goldCoin(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;  // designed on a 64-pixel grid
  const Point centre{32 * s, 32 * s};
  c.paint(disk(centre, 30 * s), flat(kRim));
  c.paint(disk(centre, 26.5 * s), vertical(kFaceTop, kFaceBottom, 6 * s, 58 * s));
  c.paint(without(disk(centre, 21 * s), disk(centre, 18.5 * s)), flat(kRing));
  // The raised mark: a tall diamond-shaped stud.
  c.paint(polygon({{32 * s, 19 * s}, {40 * s, 32 * s}, {32 * s, 45 * s}, {24 * s, 32 * s}}),
          vertical(kMark, kFaceBottom, 19 * s, 45 * s));
  c.paint(ellipse({22 * s, 17 * s}, 8 * s, 4.5 * s), flat(kGlint));
  return c;
}

SpriteCanvas diamond(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  const auto p = [s](double x, double y) { return Point{x * s, y * s}; };
  // The outline: the whole stone a little larger, in the edge colour.
  c.paint(polygon({p(19, 10), p(45, 10), p(60, 25), p(32, 58), p(4, 25)}), flat(kEdge));
  // Crown: left, table and right facets.
  c.paint(polygon({p(20.5, 13), p(26, 13), p(22, 25), p(8.5, 25)}), flat(kMid));
  c.paint(polygon({p(26, 13), p(38, 13), p(42, 25), p(22, 25)}), flat(kLight));
  c.paint(polygon({p(38, 13), p(43.5, 13), p(55.5, 25), p(42, 25)}), flat(kMid));
  // Pavilion: a light left half and a dark right half down to the tip.
  c.paint(polygon({p(8.5, 25), p(32, 25), p(32, 53)}), flat(kMid));
  c.paint(polygon({p(32, 25), p(55.5, 25), p(32, 53)}), flat(kDark));
  c.paint(polygon({p(22, 25), p(32, 25), p(32, 53)}), flat(kLight));
  c.paint(ellipse(p(29, 17), 4 * s, 2 * s), flat(kGlint));
  return c;
}

}  // namespace sprites
