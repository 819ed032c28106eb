/*
 * Draws fixed-size pictures for a level's display: a sight, ammunition bar parts, small white
 * icons, a text plate, a ribbon and a burst of rays. Round designs place their parts by stepping
 * an angle about a centre point and turning it into positions with cosine and sine. Overlapping
 * parts are either merged into one shape before painting or painted in an order that hides their
 * joins.
 */
#include "tools/draw_sprites/level_sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sprites {
namespace {

constexpr Colour kWhite{1, 1, 1};
constexpr Colour kShadow{0, 0, 0, 0.45};
constexpr Colour kRed{1.0, 0.26, 0.22};

Inside ring(Point c, double outer, double inner) { return without(disk(c, outer), disk(c, inner)); }

/// A bar of `width` from a to b.
Inside bar(Point a, Point b, double width) {
  // The corners lie half the width to either side of the line, along its normal. From (0, 0) to
  // (10, 0) with width 4, the offset is (0, 2), giving edges at y 2 and -2. The points must
  // differ, because the length is a divisor.
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  return polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

}  // namespace

SpriteCanvas crosshair() {
  SpriteCanvas c(74, 74);
  const Point m{37, 37};
  // A dark outline under every stroke keeps the sight readable on sand and on sky.
  c.paint(ring(m, 30, 23), flat(kShadow));
  c.paint(ring(m, 28.5, 24.5), flat(kWhite));
  // The dark arm runs from 17 to 36 and the red one from 18 to 35, so the outline shows 1 pixel at
  // the ends and 1.5 along the sides. The reach of 36 just fits the half canvas of 37.
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 2;
    const Point from{m.x + std::cos(a) * 17, m.y + std::sin(a) * 17};
    const Point to{m.x + std::cos(a) * 36, m.y + std::sin(a) * 36};
    c.paint(bar(from, to, 6), flat(kShadow));
    c.paint(bar({m.x + std::cos(a) * 18, m.y + std::sin(a) * 18}, {m.x + std::cos(a) * 35, m.y + std::sin(a) * 35}, 3),
            flat(kRed));
  }
  c.paint(disk(m, 4.5), flat(kShadow));
  c.paint(disk(m, 3), flat(kRed));
  return c;
}

SpriteCanvas ammoBarFrame() {
  SpriteCanvas c(300, 36);
  c.paint(roundedRect(0, 0, 300, 36, 18), flat(Colour{0.05, 0.06, 0.12, 0.75}));
  c.paint(roundedRect(3, 3, 297, 33, 15), flat(Colour{0.20, 0.22, 0.30, 0.85}));
  return c;
}

SpriteCanvas ammoBarFill() {
  // Centred in the 300 x 36 frame, this leaves 6 pixels on all sides; change both sizes together.
  SpriteCanvas c(288, 24);
  c.paint(roundedRect(0, 0, 288, 24, 12), vertical(Colour{1.0, 0.86, 0.35}, Colour{0.95, 0.55, 0.10}, 0, 24));
  c.paint(roundedRect(8, 3, 280, 9, 3), flat(Colour{1, 1, 1, 0.35}));
  return c;
}

SpriteCanvas bulletIcon() {
  SpriteCanvas c(40, 64);
  // Tip, case and rim.
  c.paint(any({ellipse({20, 22}, 10, 18), rect(10, 22, 30, 30)}), vertical(Colour{0.95, 0.72, 0.40}, Colour{0.70, 0.42, 0.18}, 4, 30));
  // The case has to follow the tip, as it covers the lower part of the ellipse, which reaches down
  // to y 40.
  c.paint(rect(9, 30, 31, 56), vertical(Colour{1.0, 0.85, 0.30}, Colour{0.80, 0.56, 0.10}, 30, 56));
  c.paint(rect(7, 56, 33, 62), flat(Colour{0.62, 0.42, 0.08}));
  c.paint(rect(12, 32, 15, 54), flat(Colour{1, 1, 1, 0.35}));
  return c;
}

SpriteCanvas restartIcon() {
  SpriteCanvas c(72, 72);
  const Point m{36, 38};
  // Three quarters of a ring, the arrow head at its open end.
  c.paint(both(ring(m, 26, 16), [m](double x, double y) { return !(x > m.x && y < m.y); }), flat(kWhite));
  // The upper right quarter is cut away, and the arrow's base stands on the cut at the top. It is
  // centred on y 17, the middle of the ring's band from 12 to 22, and points right into the gap.
  c.paint(polygon({{m.x, m.y - 34}, {m.x, m.y - 8}, {m.x + 16, m.y - 21}}), flat(kWhite));
  return c;
}

SpriteCanvas cogIcon() {
  SpriteCanvas c(72, 72);
  const Point m{36, 36};
  std::vector<Inside> teeth;
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    teeth.push_back(bar({m.x + std::cos(a) * 18, m.y + std::sin(a) * 18}, {m.x + std::cos(a) * 31, m.y + std::sin(a) * 31}, 11));
  }
  // The body's radius of 24 swallows the inner ends of the teeth, which then stand out by 7.
  teeth.push_back(disk(m, 24));
  // The hole is cut from the merged shape, so it goes through the body as well.
  c.paint(without(any(std::move(teeth)), disk(m, 10)), flat(kWhite));
  return c;
}

SpriteCanvas hintPlate() {
  SpriteCanvas c(420, 84);
  c.paint(roundedRect(0, 0, 420, 84, 30), flat(Colour{0.05, 0.06, 0.12, 0.70}));
  c.paint(roundedRect(4, 4, 416, 80, 27), flat(Colour{0.14, 0.16, 0.26, 0.55}));
  return c;
}

SpriteCanvas ribbon(Colour colour) {
  SpriteCanvas c(520, 120);
  const Colour dark{colour.r * 0.55, colour.g * 0.55, colour.b * 0.55};
  // Folded tails on both sides, then the band.
  c.paint(without(rect(0, 40, 90, 110), polygon({{0, 40}, {26, 75}, {0, 110}})), flat(dark));
  c.paint(without(rect(430, 40, 520, 110), polygon({{520, 40}, {494, 75}, {520, 110}})), flat(dark));
  // Brightening is capped at 1: a channel of 0.9 would otherwise become 1.08.
  const Colour light{std::min(1.0, colour.r * 1.2), std::min(1.0, colour.g * 1.2), std::min(1.0, colour.b * 1.2)};
  // The band covers the inner 40 pixels of both tails, so it must be painted after them.
  c.paint(roundedRect(50, 10, 470, 96, 14), vertical(light, colour, 10, 96));
  c.paint(roundedRect(70, 16, 450, 34, 8), flat(Colour{1, 1, 1, 0.25}));
  return c;
}

SpriteCanvas rays() {
  SpriteCanvas c(320, 320);
  const Point m{160, 160};
  std::vector<Inside> beams;
  for (int i = 0; i < 12; ++i) {
    // Beams are 30 degrees apart and 0.26 radians wide, about 15 degrees, so gaps and beams look
    // equal.
    const double a = i * std::numbers::pi / 6, w = 0.13;
    beams.push_back(polygon({m, {m.x + std::cos(a - w) * 158, m.y + std::sin(a - w) * 158}, {m.x + std::cos(a + w) * 158, m.y + std::sin(a + w) * 158}}));
  }
  // The beams meet at the centre; merging them lays the translucent colour in a single paint.
  c.paint(any(std::move(beams)), flat(Colour{1.0, 0.82, 0.28, 0.55}));
  c.paint(disk(m, 80), flat(Colour{1.0, 0.95, 0.65, 0.30}));
  return c;
}

}  // namespace sprites
