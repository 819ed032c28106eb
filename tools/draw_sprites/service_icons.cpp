/*
 * Draws round buttons by painting a shaded disc and then stacking symbol shapes over it, so the
 * order of the paint calls decides what stays visible. The layouts are written on a 64-unit grid
 * and multiplied by s = size / 64, which lets one set of numbers serve other sizes. The two
 * switches share one path: switchFace picks the colours, and the off state ends with a red cross
 * in place of the waves or shake marks.
 */
#include "tools/draw_sprites/service_icons.h"

#include <cmath>

namespace sprites {
namespace {

constexpr Colour kSymbol{1, 1, 1};
constexpr Colour kShadow{0, 0, 0, 0.25};
constexpr Colour kCross{0.92, 0.22, 0.20};

/// The round button face, designed on a 64-pixel grid scaled by `s`.
void face(SpriteCanvas& c, double s, Colour top, Colour bottom) {
  // The shadow sits 1.5 units lower than the face, so only a thin crescent shows beneath it. It
  // ends at 33.5 + 30 = 63.5, just inside the 64-unit canvas.
  c.paint(disk({32 * s, 33.5 * s}, 30 * s), flat(kShadow));
  c.paint(disk({32 * s, 32 * s}, 30 * s), vertical(top, bottom, 2 * s, 62 * s));
}

/// A bar of `width` from a to b.
Inside bar(Point a, Point b, double width) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  // (nx, ny) is the bar's direction turned by a quarter and scaled to half the width. From (0, 0)
  // to (10, 0) with width 4 it is (0, 2), giving corners at y = 2 and y = -2. The points must
  // differ, since len is a divisor.
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  return polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

constexpr Colour kOffTop{0.62, 0.64, 0.70};
constexpr Colour kOffBottom{0.40, 0.42, 0.48};

/// A switch's face: its own colours when on, grey when off; the bottom colour is returned for
/// cut-outs in the symbol.
Colour switchFace(SpriteCanvas& c, double s, bool on, Colour top, Colour bottom) {
  face(c, s, on ? top : kOffTop, on ? bottom : kOffBottom);
  return on ? bottom : kOffBottom;
}

// Takes the centre and half size in grid units and scales them here, whereas bar() expects scaled
// pixels.
void cross(SpriteCanvas& c, double s, Point centre, double half) {
  const Point a{(centre.x - half) * s, (centre.y - half) * s}, b{(centre.x + half) * s, (centre.y + half) * s};
  const Point d{(centre.x - half) * s, (centre.y + half) * s}, e{(centre.x + half) * s, (centre.y - half) * s};
  c.paint(bar(a, b, 5 * s), flat(kCross));
  c.paint(bar(d, e, 5 * s), flat(kCross));
}

// Also scales its own corners; passing values already multiplied by s would scale them twice.
Inside box(double x0, double y0, double x1, double y1, double s) {
  return polygon({{x0 * s, y0 * s}, {x1 * s, y0 * s}, {x1 * s, y1 * s}, {x0 * s, y1 * s}});
}

}  // namespace

SpriteCanvas soundIcon(int size, bool on) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  switchFace(c, s, on, Colour{0.36, 0.82, 0.42}, Colour{0.14, 0.58, 0.24});
  c.paint(box(14, 26, 22, 38, s), flat(kSymbol));
  c.paint(polygon({{21 * s, 26 * s}, {32 * s, 16 * s}, {32 * s, 48 * s}, {21 * s, 38 * s}}), flat(kSymbol));
  if (!on) {
    cross(c, s, {44, 32}, 7);
    return c;
  }
  // Keeps only the right-hand part of the rings, which are centred on the speaker at x = 30, so
  // they read as waves leaving it.
  const Inside right = box(36, 8, 60, 56, s);
  for (double r : {10.0, 18.0})
    c.paint(both(right, without(disk({30 * s, 32 * s}, (r + 2.5) * s), disk({30 * s, 32 * s}, r * s))), flat(kSymbol));
  return c;
}

SpriteCanvas vibrateIcon(int size, bool on) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  // The screen and the button are painted in the face's bottom colour, which makes them look like
  // holes in the white phone.
  const Colour cut = switchFace(c, s, on, Colour{0.70, 0.46, 0.96}, Colour{0.44, 0.22, 0.76});
  c.paint(box(23, 13, 41, 51, s), flat(kSymbol));
  c.paint(box(26, 17, 38, 44, s), flat(cut));
  c.paint(disk({32 * s, 47.5 * s}, 1.8 * s), flat(cut));
  if (!on) {
    cross(c, s, {32, 32}, 14);
    return c;
  }
  // The marks mirror each other about x = 32: 13 to 16 on the left, 48 to 51 on the right.
  for (double x : {13.0, 48.0}) c.paint(box(x, 22, x + 3, 42, s), flat(kSymbol));
  for (double x : {7.0, 54.0}) c.paint(box(x, 26, x + 3, 38, s), flat(kSymbol));
  return c;
}

SpriteCanvas settingsIcon(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  face(c, s, Colour{0.46, 0.62, 0.86}, Colour{0.22, 0.36, 0.62});
  const Point centre{32 * s, 32 * s};
  constexpr double kPi = 3.14159265358979323846;
  for (int tooth = 0; tooth < 8; ++tooth) {
    const double angle = tooth * kPi / 4;
    // Teeth start 8 units out, clear of the hub's 6.5 hole, and end at 21, beyond the 16-unit
    // body.
    const Point from{centre.x + std::cos(angle) * 8 * s, centre.y + std::sin(angle) * 8 * s};
    const Point to{centre.x + std::cos(angle) * 21 * s, centre.y + std::sin(angle) * 21 * s};
    c.paint(bar(from, to, 8 * s), flat(kSymbol));
  }
  c.paint(without(disk(centre, 16 * s), disk(centre, 6.5 * s)), flat(kSymbol));
  return c;
}

SpriteCanvas removeAdsIcon(int size) {
  SpriteCanvas c(size);
  const double s = size / 64.0;
  face(c, s, Colour{1.00, 0.66, 0.26}, Colour{0.90, 0.38, 0.10});
  c.paint(box(13, 18, 51, 44, s), flat(kSymbol));
  c.paint(polygon({{27 * s, 24 * s}, {39 * s, 31 * s}, {27 * s, 38 * s}}), flat(Colour{0.90, 0.38, 0.10}));
  c.paint(box(28, 44, 36, 48, s), flat(kSymbol));
  // Painted last so that the stroke crosses the whole screen.
  c.paint(bar({14 * s, 50 * s}, {50 * s, 12 * s}, 6 * s), flat(kCross));
  return c;
}

}  // namespace sprites
