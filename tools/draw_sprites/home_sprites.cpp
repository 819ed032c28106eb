/*
 * Draws fixed-size pictures for a home screen: buttons, icons, a hand, a glow, panels and skies.
 * Shapes are layered from back to front, and later ones deliberately cover the joins and loose
 * ends of earlier ones. Raised parts come from a dark shape reaching below a gradient face. The
 * local ring and star helpers return shapes rather than painting, so callers choose the shade. Two
 * functions take a number that selects colours and also alters what is drawn.
 */
#include "tools/draw_sprites/home_sprites.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace sprites {
namespace {

constexpr Colour kGold{1.0, 0.80, 0.22};
constexpr Colour kGoldDark{0.80, 0.52, 0.08};
constexpr Colour kInk{0.10, 0.12, 0.20};
constexpr Colour kWhite{1, 1, 1};

// The inner radius must be smaller than the outer one, or nothing is left to paint.
Inside ring(Point c, double outer, double inner) { return without(disk(c, outer), disk(c, inner)); }

/// A five-pointed star as triangles from its centre.
Inside star(Point c, double outer, double inner, double turn) {
  std::vector<Point> tips;
  for (int i = 0; i < 10; ++i) {
    // Ten corners lie 36 degrees apart, alternating between tip and notch. Since y grows
    // downwards, subtracting a quarter turn makes the first tip point straight up when turn is 0.
    const double angle = turn + i * std::numbers::pi / 5 - std::numbers::pi / 2;
    const double r = i % 2 == 0 ? outer : inner;
    tips.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  std::vector<Inside> parts;
  // The outline has inward corners, so it is split into triangles; the modulo joins corner 9 back
  // to corner 0.
  for (size_t i = 0; i < tips.size(); ++i) parts.push_back(polygon({c, tips[i], tips[(i + 1) % tips.size()]}));
  return any(std::move(parts));
}

}  // namespace

SpriteCanvas roundButton() {
  SpriteCanvas c(120, 120);
  // This disk reaches y 119 and the face over it ends at 112, so a 7-pixel lip shows below. At the
  // top the face starts higher, at 4 against 7, and hides it.
  c.paint(disk({60, 63}, 56), flat(Colour{0.10, 0.14, 0.32}));
  c.paint(disk({60, 58}, 54), vertical(Colour{0.45, 0.62, 1.0}, Colour{0.22, 0.36, 0.80}, 4, 112));
  c.paint(ellipse({60, 30}, 34, 14), flat(Colour{1, 1, 1, 0.25}));
  return c;
}

SpriteCanvas shopIcon() {
  SpriteCanvas c(84, 84);
  // A shopping bag with two handles.
  c.paint(ring({42, 30}, 18, 12), flat(kGoldDark));
  // The bag starts at y 28 and covers the lower part of the ring, which spans 12 to 48, leaving an
  // arch as the handle.
  c.paint(roundedRect(12, 28, 72, 78, 8), vertical(kGold, kGoldDark, 28, 78));
  c.paint(star({42, 53}, 15, 6.5, 0), flat(kWhite));
  return c;
}

SpriteCanvas achievementButtonIcon() {
  SpriteCanvas c(84, 84);
  // A cup on a foot.
  c.paint(ring({18, 30}, 13, 8), flat(kGoldDark));
  c.paint(ring({66, 30}, 13, 8), flat(kGoldDark));
  c.paint(polygon({{16, 12}, {68, 12}, {60, 46}, {24, 46}}), vertical(kGold, kGoldDark, 12, 46));
  // The disk reaches y 58, past the bowl's flat end at 46, and overlaps the stem that begins at
  // 50, so the cup has no gap.
  c.paint(disk({42, 44}, 14), flat(kGoldDark));
  c.paint(rect(37, 50, 47, 64), flat(kGoldDark));
  c.paint(roundedRect(24, 62, 60, 74, 4), flat(kGold));
  c.paint(star({42, 28}, 10, 4.5, 0), flat(kWhite));
  return c;
}

SpriteCanvas redDot() {
  SpriteCanvas c(34, 34);
  c.paint(disk({17, 17}, 16), flat(kWhite));
  c.paint(disk({17, 17}, 13), flat(Colour{0.92, 0.16, 0.18}));
  return c;
}

SpriteCanvas hand() {
  SpriteCanvas c(120, 120);
  const Colour skin{1.0, 0.86, 0.72}, outline{0.45, 0.28, 0.18};
  // Drawn pointing up-left: the finger tip at (20, 16).
  auto shape = [](double grow) {
    // One builder makes both outline and fill, so the two keep the same form. A grow of 3 pushes
    // the edges outwards and 0 gives the plain hand; a change to the pose belongs here.
    return any({
        polygon({{14 - grow, 22 - grow}, {28 + grow, 10 - grow}, {66 + grow, 52}, {52, 66 + grow}}),
        disk({21, 16}, 9 + grow),
        roundedRect(44 - grow, 44 - grow, 104 + grow, 108 + grow, 20 + grow),
    });
  };
  // The grown shape must come first, as the fill covers all but its border.
  c.paint(shape(3), flat(outline));
  c.paint(shape(0), vertical(skin, Colour{0.96, 0.74, 0.58}, 10, 108));
  c.paint(roundedRect(60, 52, 100, 60, 4), flat(Colour{0.86, 0.64, 0.50}));
  c.paint(roundedRect(60, 70, 100, 78, 4), flat(Colour{0.86, 0.64, 0.50}));
  return c;
}

SpriteCanvas gunGlow() {
  SpriteCanvas c(420, 260);
  // Faint ellipses shrink from 200 x 100 to 68.75 x 38.75 in radius around one centre. The middle
  // lies under all eight layers and the rim under one, which gives a soft falloff.
  for (int i = 0; i < 8; ++i) {
    const double t = i / 8.0;
    c.paint(ellipse({210, 150}, 200 - 150 * t, 100 - 70 * t), flat(Colour{1, 0.95, 0.70, 0.07}));
  }
  c.paint(ellipse({210, 210}, 150, 24), flat(Colour{0.10, 0.12, 0.25, 0.35}));
  return c;
}

SpriteCanvas achievementIcon(int id) {
  static constexpr std::array<Colour, 5> kBack = {{
      {0.30, 0.70, 0.40}, {0.85, 0.35, 0.30}, {0.25, 0.60, 0.90}, {0.95, 0.70, 0.20}, {0.55, 0.40, 0.85}}};
  SpriteCanvas c(104, 104);
  // Adding 5 before the modulo keeps the index valid for ids down to -4: id 0 gives 4, and id 6
  // wraps to 0. The switch does not wrap, so id 6 gets the first colour with the target picture.
  const Colour back = kBack[static_cast<size_t>((id - 1 + 5) % 5)];
  c.paint(roundedRect(0, 0, 104, 104, 22), flat(Colour{0.10, 0.12, 0.22}));
  c.paint(roundedRect(4, 4, 100, 100, 18), vertical(mix(back, kWhite, 0.25), back, 4, 100));
  switch (id) {
    case 1:  // a flag on a pole
      c.paint(rect(30, 18, 36, 86), flat(kWhite));
      c.paint(polygon({{36, 20}, {78, 32}, {36, 46}}), flat(kGold));
      c.paint(roundedRect(20, 82, 50, 90, 3), flat(kWhite));
      break;
    case 2:  // a gun's side
      c.paint(roundedRect(18, 38, 78, 58, 6), flat(kInk));
      c.paint(rect(70, 42, 92, 50), flat(kInk));
      c.paint(polygon({{26, 56}, {40, 56}, {36, 82}, {22, 82}}), flat(kInk));
      break;
    case 3:  // two blocks merging into a star
      c.paint(roundedRect(14, 50, 46, 82, 6), flat(kWhite));
      c.paint(roundedRect(58, 50, 90, 82, 6), flat(kWhite));
      c.paint(star({52, 32}, 18, 8, 0), flat(kGold));
      break;
    case 4:  // a stack of coins
      // Coins go from the bottom up, 16 pixels apart, so a higher one overlaps the one beneath.
      // The dark ellipse sits 4 pixels lower than the gold and shows as the coin's edge.
      for (int i = 0; i < 3; ++i) {
        c.paint(ellipse({52, 78.0 - i * 16}, 30, 11), flat(kGoldDark));
        c.paint(ellipse({52, 74.0 - i * 16}, 30, 11), flat(kGold));
      }
      break;
    default:  // a target
      // Disks go from large to small, because a later larger one would hide the rest; radii 36,
      // 27, 18 and 9 leave bands 9 wide.
      c.paint(disk({52, 52}, 36), flat(kWhite));
      c.paint(disk({52, 52}, 27), flat(Colour{0.90, 0.20, 0.22}));
      c.paint(disk({52, 52}, 18), flat(kWhite));
      c.paint(disk({52, 52}, 9), flat(Colour{0.90, 0.20, 0.22}));
      break;
  }
  return c;
}

SpriteCanvas rowPanel() {
  SpriteCanvas c(600, 140);
  c.paint(roundedRect(0, 4, 600, 140, 22), flat(Colour{0.08, 0.10, 0.22}));
  c.paint(roundedRect(0, 0, 600, 134, 22), vertical(Colour{0.26, 0.32, 0.62}, Colour{0.18, 0.22, 0.46}, 0, 134));
  return c;
}

SpriteCanvas closeButton() {
  SpriteCanvas c(80, 80);
  c.paint(disk({40, 42}, 37), flat(Colour{0.40, 0.08, 0.08}));
  c.paint(disk({40, 39}, 35), vertical(Colour{1.0, 0.45, 0.40}, Colour{0.85, 0.20, 0.18}, 4, 74));
  // The two strokes are mirror images that cross at (40, 40).
  c.paint(polygon({{22, 28}, {28, 22}, {58, 52}, {52, 58}}), flat(kWhite));
  c.paint(polygon({{52, 22}, {58, 28}, {28, 58}, {22, 52}}), flat(kWhite));
  return c;
}

SpriteCanvas sky(int index) {
  static constexpr std::array<std::array<Colour, 2>, 3> kSkies = {{
      {{{0.36, 0.62, 0.95}, {0.78, 0.90, 1.0}}},
      {{{0.98, 0.55, 0.35}, {1.0, 0.88, 0.62}}},
      {{{0.20, 0.22, 0.50}, {0.60, 0.45, 0.75}}},
  }};
  // Colours repeat after three skies, and the index must not be negative, since the remainder
  // would be negative too.
  const auto& colours = kSkies[static_cast<size_t>(index % 3)];
  SpriteCanvas c(128, 256);
  c.paint(rect(0, 0, 128, 256), vertical(colours[0], colours[1], 0, 256));
  for (int band = 0; band < 4; ++band) {
    // The clouds use the index without wrapping, so index 3 has the colours of sky 0 but other
    // cloud positions. For index 2, band 3 sits at y 202 and x 30 + 157 % 70 = 47.
    const double y = 40 + band * 48 + index * 9;
    c.paint(ellipse({30.0 + ((band * 37 + index * 23) % 70), y}, 40, 8), flat(Colour{1, 1, 1, 0.22}));
  }
  return c;
}

}  // namespace sprites
