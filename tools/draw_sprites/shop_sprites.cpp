/*
 * Paints the shop's pictures on fixed-size canvases, except for the offer panel, whose size the
 * caller gives. The guns share one path: Look picks colours and proportions, Fitted shortens the
 * gun to the space and finds its centre, and PaintGun draws it. The badge version swaps in gold
 * colours before fitting. Elsewhere shapes are layered from back to front, often with a dark copy
 * shifted down to suggest thickness, so the paint order must be kept.
 */
#include "tools/draw_sprites/shop_sprites.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace sprites {
namespace {

constexpr Colour kGold{1.0, 0.80, 0.22};
constexpr Colour kGoldDark{0.80, 0.52, 0.08};
constexpr Colour kInk{0.10, 0.12, 0.20};
constexpr Colour kWhite{1, 1, 1};

// Only `barrel` and `length` are changed by Fitted; the gun's heights, stock and scope have fixed
// sizes in PaintGun.
struct GunLook {
  Colour body, trim;
  double barrel;  // length, in pixels of a 180 canvas
  int barrels;
  bool scope;
  double length;  // of the body
};

// The same looks as the preview models of the templates (body, trim, barrel, barrels, scope, body).
GunLook Look(int skin) {
  static const GunLook looks[] = {
      {{0.55, 0.58, 0.62}, {0.25, 0.27, 0.30}, 44, 1, false, 70},
      {{0.85, 0.30, 0.25}, {0.30, 0.12, 0.10}, 52, 1, true, 74},
      {{0.30, 0.62, 0.35}, {0.15, 0.30, 0.16}, 40, 2, false, 78},
      {{0.95, 0.75, 0.20}, {0.45, 0.32, 0.08}, 60, 1, true, 70},
      {{0.30, 0.45, 0.90}, {0.12, 0.18, 0.40}, 48, 2, true, 82},
      {{0.70, 0.35, 0.85}, {0.32, 0.14, 0.40}, 62, 1, false, 78},
      {{0.20, 0.80, 0.85}, {0.08, 0.35, 0.40}, 56, 3, false, 84},
      {{0.92, 0.50, 0.18}, {0.40, 0.20, 0.06}, 64, 2, true, 84},
      {{0.95, 0.95, 0.98}, {0.85, 0.70, 0.20}, 68, 3, true, 88},
  };
  // Skins count from 1 and wrap: 1 gives row 0, 9 gives row 8, 10 gives row 0 again and 0 gives
  // row 8. Both nines must match the number of rows.
  return looks[(skin - 1 + 9) % 9];
}

Colour Shaded(Colour c, double by) {
  // A positive `by` moves towards white, a negative one towards black, so -0.2 is 20 percent
  // darker. Darkening keeps the colour's own alpha.
  return by >= 0 ? mix(c, kWhite, by) : mix(c, Colour{0, 0, 0, c.a}, -by);
}

/// A gun drawn pointing right, its body's centre at (cx, cy).
void PaintGun(SpriteCanvas& c, const GunLook& look, double cx, double cy, double outline = 3) {
  const double half = look.length / 2;
  const double bodyTop = cy - 14, bodyBottom = cy + 14;
  // Stops the muzzle 6 pixels short of the canvas edge, which leaves room for the outline.
  const double barrelEnd = std::min(cx + half + look.barrel, static_cast<double>(c.width()) - 6);
  // Builds the whole silhouette as one shape, grown outwards by g. Uniting the parts first keeps
  // the ink from drawing lines where they meet.
  auto shape = [&](double g) {
    std::vector<Inside> parts = {
        roundedRect(cx - half - g, bodyTop - g, cx + half + g, bodyBottom + g, 6 + g),
        polygon({{cx - half * 0.55 - g, bodyBottom - 2}, {cx - half * 0.15 + g, bodyBottom - 2},
                 {cx - half * 0.30 + g, bodyBottom + 34 + g}, {cx - half * 0.72 - g, bodyBottom + 30 + g}}),
        roundedRect(cx - half - 34 - g, cy - 10 - g, cx - half + 4, cy + 12 + g, 5 + g),
    };
    const double spread = 9;
    for (int b = 0; b < look.barrels; ++b) {
      // Centres the barrels on cy - 4, 9 pixels apart: two lie at cy - 8.5 and cy + 0.5, three at
      // cy - 13, cy - 4 and cy + 5. The trim loop below repeats this formula and must change with
      // it.
      const double y = cy - 4 + (b - (look.barrels - 1) / 2.0) * spread;
      parts.push_back(roundedRect(cx + half - 4, y - 4 - g, barrelEnd + g, y + 4 + g, 3 + g));
    }
    if (look.scope) parts.push_back(roundedRect(cx - 14 - g, bodyTop - 14 - g, cx + 22 + g, bodyTop + 2, 6 + g));
    return any(std::move(parts));
  };
  // The grown ink shape goes first and the true size covers its middle, leaving a rim `outline`
  // pixels wide.
  c.paint(shape(outline), flat(kInk));
  // One gradient runs from the scope's top to the grip's foot, so all parts are lit alike.
  c.paint(shape(0), vertical(Shaded(look.body, 0.25), Shaded(look.body, -0.2), bodyTop - 14, bodyBottom + 34));
  // Trim: the grip, the stock and the barrels drawn over in the darker colour.
  c.paint(polygon({{cx - half * 0.55, bodyBottom - 2}, {cx - half * 0.15, bodyBottom - 2},
                   {cx - half * 0.30, bodyBottom + 34}, {cx - half * 0.72, bodyBottom + 30}}),
          flat(look.trim));
  c.paint(roundedRect(cx - half - 34, cy - 10, cx - half + 2, cy + 12, 5), flat(look.trim));
  for (int b = 0; b < look.barrels; ++b) {
    const double y = cy - 4 + (b - (look.barrels - 1) / 2.0) * 9;
    c.paint(roundedRect(cx + half - 2, y - 4, barrelEnd, y + 4, 3), vertical(Shaded(look.trim, 0.35), look.trim, y - 4, y + 4));
  }
  if (look.scope) c.paint(roundedRect(cx - 14, bodyTop - 14, cx + 22, bodyTop + 1, 6), flat(look.trim));
  // A highlight along the body's top.
  c.paint(roundedRect(cx - half + 6, bodyTop + 3, cx + half - 6, bodyTop + 9, 3), flat(Colour{1, 1, 1, 0.35}));
}

Inside ring(Point c, double outer, double inner) { return without(disk(c, outer), disk(c, inner)); }

// Length of the stock to the left of the body. PaintGun writes the same 34 as a literal, so the
// two must stay equal for the centring to hold.
constexpr double kStock = 34;

/// The look shrunk to span at most `width` from the stock to the muzzle, and the body's centre x
/// that centres it on a canvas of `canvas` pixels.
GunLook Fitted(GunLook look, double width, double canvas, double& cx) {
  // Skin 9 at width 164 has span 88 + 68 = 156, and with the stock 190, which is too wide. So k =
  // 130 / 156, the body becomes about 73.3 and the barrel 56.7. On a 180 canvas `left` is 8 and cx
  // about 78.7.
  const double span = look.length + look.barrel;
  if (kStock + span > width) {
    // The stock is not scaled, so its length is taken off the available width first.
    const double k = (width - kStock) / span;
    look.length *= k;
    look.barrel *= k;
  }
  const double left = (canvas - (kStock + look.length + look.barrel)) / 2;
  cx = left + kStock + look.length / 2;
  return look;
}

}  // namespace

SpriteCanvas shopGun(int skin) {
  SpriteCanvas c(180, 180);
  double cx = 0;
  // A width of 164 leaves at least 8 pixels on either side, enough for the 3-pixel outline.
  const GunLook look = Fitted(Look(skin), 164, 180, cx);
  c.paint(ellipse({90, 150}, 70, 10), flat(Colour{0, 0, 0, 0.25}));
  PaintGun(c, look, cx, 84);
  return c;
}

SpriteCanvas shopSkin(int skin) {
  SpriteCanvas c(180, 180);
  const GunLook base = Look(skin);
  c.paint(disk({90, 92}, 84), flat(Colour{0, 0, 0, 0.3}));
  // The badge takes its colours from the skin's original look, so the nine badges differ although
  // their guns are all gold.
  c.paint(disk({90, 88}, 82), vertical(Shaded(base.body, 0.2), Shaded(base.body, -0.35), 6, 170));
  c.paint(ring({90, 88}, 82, 74), flat(kGold));
  GunLook golden = base;
  golden.body = kGold;
  golden.trim = kGoldDark;
  double cx = 0;
  // The narrower 136 keeps the gun within the gold ring, whose opening is 148 pixels across.
  golden = Fitted(golden, 136, 180, cx);
  PaintGun(c, golden, cx, 86, 2.5);
  return c;
}

SpriteCanvas shopLocked() {
  SpriteCanvas c(150, 150);
  c.paint(roundedRect(6, 6, 144, 144, 22), flat(Colour{0.08, 0.10, 0.18, 0.85}));
  // The shackle is a tall rounded shape minus a smaller one, 12 pixels thick. Its lower ends reach
  // y = 86 and are hidden by the lock's body, painted next from y = 62.
  c.paint(without(roundedRect(47, 22, 103, 86, 28), roundedRect(59, 34, 91, 86, 16)), flat(Colour{0.80, 0.82, 0.88}));
  c.paint(roundedRect(35, 62, 115, 122, 12), vertical(Colour{1.0, 0.84, 0.30}, Colour{0.88, 0.60, 0.10}, 62, 122));
  c.paint(disk({75, 86}, 8), flat(kInk));
  c.paint(rect(71, 88, 79, 106), flat(kInk));
  return c;
}

SpriteCanvas shopCell() {
  SpriteCanvas c(220, 220);
  // The dark slab reaches 6 pixels below the face and shows there as the cell's lower edge.
  c.paint(roundedRect(0, 6, 220, 220, 28), flat(Colour{0.08, 0.10, 0.22}));
  c.paint(roundedRect(0, 0, 220, 214, 28), vertical(Colour{0.40, 0.52, 0.92}, Colour{0.22, 0.30, 0.66}, 0, 214));
  c.paint(roundedRect(10, 10, 210, 204, 20), vertical(Colour{0.26, 0.34, 0.70}, Colour{0.16, 0.22, 0.50}, 10, 204));
  c.paint(ellipse({110, 60}, 80, 36), flat(Colour{1, 1, 1, 0.08}));
  return c;
}

SpriteCanvas shopCellSelect() {
  SpriteCanvas c(232, 232);
  // Only a 10-pixel frame is painted and the middle stays clear, so a cell beneath shows through.
  // The canvas is 12 pixels larger than shopCell's, or 6 on each side when centred.
  c.paint(without(roundedRect(0, 0, 232, 232, 34), roundedRect(10, 10, 222, 222, 26)),
          vertical(Colour{1.0, 0.95, 0.55}, kGoldDark, 0, 232));
  // A check badge in the corner.
  c.paint(disk({200, 32}, 24), flat(Colour{0.20, 0.72, 0.30}));
  c.paint(polygon({{186, 32}, {193, 26}, {200, 36}, {200, 46}}), flat(kWhite));
  // The long stroke overlaps the short one, because a check mark is not convex and cannot be a
  // single polygon.
  c.paint(polygon({{196, 42}, {212, 20}, {219, 26}, {202, 48}}), flat(kWhite));
  return c;
}

SpriteCanvas shopStage() {
  SpriteCanvas c(700, 380);
  // Twelve shrinking ellipses at 5 percent opacity build up a soft glow: one layer at the rim, all
  // twelve in the middle, where 1 - 0.95^12 gives about 46 percent.
  for (int i = 0; i < 12; ++i) {
    const double t = i / 11.0;
    c.paint(ellipse({350, 170}, 340 - 180 * t, 170 - 90 * t), flat(Colour{0.55, 0.70, 1.0, 0.05}));
  }
  c.paint(ellipse({350, 318}, 250, 52), flat(Colour{0.06, 0.08, 0.18, 0.9}));
  c.paint(ellipse({350, 308}, 250, 52), vertical(Colour{0.50, 0.62, 0.98}, Colour{0.24, 0.32, 0.70}, 256, 360));
  c.paint(ellipse({350, 304}, 210, 38), flat(Colour{0.70, 0.82, 1.0, 0.45}));
  return c;
}

SpriteCanvas shopBackdrop() {
  // Colour changes only with height, so a narrow strip loses nothing when stretched sideways.
  SpriteCanvas c(64, 256);
  c.paint(rect(0, 0, 64, 256), vertical(Colour{0.14, 0.18, 0.42}, Colour{0.30, 0.16, 0.42}, 0, 256));
  return c;
}

SpriteCanvas backIcon() {
  SpriteCanvas c(70, 70);
  // A head and a shaft (polygons are convex).
  c.paint(polygon({{6, 35}, {38, 6}, {38, 64}}), flat(kWhite));
  // The shaft starts at x = 30, inside the head, which hides its rounded left corners.
  c.paint(roundedRect(30, 24, 64, 46, 6), flat(kWhite));
  return c;
}

SpriteCanvas toggleBack() {
  SpriteCanvas c(150, 68);
  // A radius of half the height, here 34 of 68, turns the rectangle into a pill; the inner one
  // does the same with 30 of 60.
  c.paint(roundedRect(0, 0, 150, 68, 34), flat(Colour{0.08, 0.10, 0.22}));
  c.paint(roundedRect(4, 4, 146, 64, 30), vertical(Colour{0.36, 0.78, 0.40}, Colour{0.20, 0.56, 0.24}, 4, 64));
  return c;
}

SpriteCanvas toggleKnob() {
  SpriteCanvas c(56, 56);
  c.paint(disk({28, 30}, 26), flat(Colour{0, 0, 0, 0.3}));
  c.paint(disk({28, 27}, 25), vertical(kWhite, Colour{0.82, 0.85, 0.92}, 2, 52));
  return c;
}

SpriteCanvas videoIcon() {
  SpriteCanvas c(64, 64);
  c.paint(roundedRect(2, 10, 62, 54, 10), flat(kWhite));
  c.paint(polygon({{24, 20}, {24, 44}, {46, 32}}), flat(Colour{0.55, 0.24, 0.80}));
  return c;
}

SpriteCanvas offerPanel(int width, int height) {
  SpriteCanvas c(width, height);
  c.paint(roundedRect(0, 4, width, height, 26), flat(Colour{0.06, 0.08, 0.18, 0.9}));
  c.paint(roundedRect(0, 0, width, height - 4, 26), vertical(Colour{0.24, 0.30, 0.62}, Colour{0.16, 0.20, 0.46}, 0, height));
  // A faint sheen over the top 40 percent, down to y = 60 on a panel 150 high. Its radius of 20
  // needs 40 pixels of height, so panels must be at least 120 high.
  c.paint(roundedRect(8, 8, width - 8, height * 0.4, 20), flat(Colour{1, 1, 1, 0.06}));
  return c;
}

SpriteCanvas powerBonusIcon() {
  SpriteCanvas c(100, 100);
  c.paint(disk({50, 52}, 46), flat(Colour{0.10, 0.08, 0.16, 0.5}));
  c.paint(disk({50, 50}, 44), vertical(Colour{1.0, 0.45, 0.30}, Colour{0.78, 0.16, 0.12}, 6, 94));
  // A lightning bolt: two triangles meeting in the middle (polygons are convex).
  c.paint(polygon({{62, 8}, {24, 58}, {58, 50}}), flat(kGold));
  c.paint(polygon({{42, 50}, {76, 42}, {38, 94}}), flat(kGold));
  return c;
}

SpriteCanvas ammoBonusIcon() {
  SpriteCanvas c(100, 100);
  c.paint(disk({50, 52}, 46), flat(Colour{0.10, 0.08, 0.16, 0.5}));
  c.paint(disk({50, 50}, 44), vertical(Colour{0.45, 0.70, 1.0}, Colour{0.18, 0.36, 0.80}, 6, 94));
  for (int i = 0; i < 3; ++i) {
    // Cartridges stand at x = 30, 50 and 70, each 14 wide with 6 between them.
    const double x = 30 + i * 20;
    c.paint(roundedRect(x - 7, 44, x + 7, 80, 2), vertical(kGold, kGoldDark, 44, 80));
    c.paint(ellipse({x, 44}, 7, 18), flat(Colour{0.85, 0.55, 0.25}));
    // Fills the case's full width at the join, where the tip's curve alone would narrow.
    c.paint(rect(x - 7, 44, x + 7, 48), flat(Colour{0.85, 0.55, 0.25}));
  }
  return c;
}

SpriteCanvas speedBonusIcon() {
  SpriteCanvas c(100, 100);
  c.paint(disk({50, 52}, 46), flat(Colour{0.10, 0.08, 0.16, 0.5}));
  c.paint(disk({50, 50}, 44), vertical(Colour{0.45, 0.90, 0.50}, Colour{0.16, 0.62, 0.26}, 6, 94));
  c.paint(rect(44, 14, 56, 24), flat(kWhite));
  c.paint(disk({50, 56}, 28), flat(kWhite));
  // The smaller dark disc leaves a 6-pixel white rim of the one below.
  c.paint(disk({50, 56}, 22), flat(Colour{0.18, 0.24, 0.36}));
  c.paint(polygon({{48, 56}, {52, 56}, {66, 40}, {62, 37}}), flat(kGold));
  // The hub covers the blunt lower end of the hand.
  c.paint(disk({50, 56}, 4), flat(kGold));
  return c;
}

}  // namespace sprites
